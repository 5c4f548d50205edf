#pragma once

#include <deque>
#include <iosfwd>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "support/scenario_player.h"

namespace Engine {
class MeetingChannel;
}
namespace Ostrel {
class LiveShareGame;
}

namespace Testing {

class Broker;

/// A player who knows no rules. It taps, drags, tilts, presses keys, types, follows links, loses the focus and has
/// friends join and leave the meeting, at random from a seed, weighted toward what people do and toward the visible
/// texts and buttons it has tapped least, so that it gets deep into the game. Each of its moves is a line of a
/// scenario, written to `script` so that a run can be read and played again.
class Monkey {
public:
    /// `output` is where the player reports events; the monkey reads and trims it.
    Monkey(ScenarioPlayer& player, std::ostringstream& output, std::mt19937& random, std::ostream& script);
    ~Monkey();

    /// With a broker, a friend's phone joins and leaves the meeting that the settings name, and the broker itself
    /// goes away now and then.
    Broker* broker = nullptr;

    /// Plays until `seconds` of game time have passed, or the game has quit: then false. Throws a `ScenarioFailure`
    /// when the game logs an exception or stops answering.
    bool Play(double seconds);
    /// From wherever the game stands, the back key and the visible buttons lead to the menu, and a deck from there
    /// starts a round. Throws a `ScenarioFailure` when they do not.
    void FindWayHome();

    int Moves() const { return moves; }
    /// How often each label has been tapped; a relaunch hands it on.
    std::map<std::string, int> taps;

private:
    struct Target {
        std::string label;
        Engine::Vec2 point;     // from the top left
        bool onTop = true;      // nothing else, such as an open card, takes the touch there
        bool takesTap = false;  // a tap there reaches something that answers it
    };

    void Move();
    /// Plays one line and writes it down.
    void Do(const std::string& line);
    void Note(const std::string& comment);
    std::vector<Target> Targets() const;

    void TapSomething();
    void TapAnywhere();
    void Drag();
    void Tilt();
    void PressKey();
    void Type();
    void FollowLink();
    void LoseFocus();
    void WriteACard();
    void Wait();
    void ChangeMeeting();
    void JoinMeeting();
    void LeaveMeeting();
    void TapIfShown(const std::string& label);
    /// Taps the buttons that say where to go, one layer at a time, until none is shown.
    void TapWaysOut();
    /// Notes once in the script when the menu stays busy with nothing open on it.
    void WatchTheMenu();
    /// What the game holds behind the screen: the party, the popup, the open cards.
    static std::vector<std::string> DescribeGame();
    static bool IsWayOut(const Target& target);
    bool RoundStarts();
    void ReadOutput();

    bool Chance(double probability);
    int Below(int count);
    double Between(double low, double high);
    template <class T>
    const T& Pick(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(Below(static_cast<int>(choices.size())))];
    }

    ScenarioPlayer& player;
    std::ostringstream& output;
    std::mt19937& random;
    std::ostream& script;
    std::set<std::string> recentEvents;
    std::deque<std::string> lastReports;  // the player's, for a failure's sake
    int moves = 0;
    double busySince = -1;
    bool busyNoted = false;
    bool quitNoted = false;

    std::shared_ptr<Engine::MeetingChannel> friendChannel;
    Engine::Ref<Ostrel::LiveShareGame> friendPhone;
};

}  // namespace Testing
