#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "liveshare/live_share_game.h"
#include "simulated_meeting.h"
#include "support/world_test.h"

namespace Testing {

/// Phones that each run a live-share session, all in one world, on meetings that the test gives them.
class PhonesTest : public WorldTest {
protected:
    /// What one session has told its listeners.
    struct Heard {
        std::vector<std::pair<Ostrel::GameResults, bool /*guesserExited*/>> gameOvers;
        std::vector<std::pair<bool /*isGuesser*/, bool /*guesserExited*/>> newGames;
        std::vector<Ostrel::NewWordData> startedGames;
        std::vector<std::pair<bool /*correct*/, Ostrel::NewWordData>> answers;
        std::vector<Ostrel::GuesserPulse> pulses;
        std::vector<std::string> emojis;
        std::vector<std::string> joinedDecks;
        /// Each step's newcomers and leavers as the session told them.
        std::vector<Ostrel::TextList> playersJoined;
        std::vector<Ostrel::TextList> playersLeft;
        int setToClueGiver = 0;
        /// How each round that this phone was told of ended, in the order that a round screen sees it: true where
        /// its end said that the guesser had left. A pulse past the round ends it too, without saying so.
        std::vector<bool> roundEnds;
        bool inRound = false;
    };

    struct Phone {
        std::shared_ptr<Engine::MeetingChannel> channel;
        Engine::Ref<Ostrel::LiveShareGame> session;
        Heard heard;

        Ostrel::LiveShareStatus Status() const { return session->GetLiveShareStatus(); }
        bool IsGuesser() const { return Status().isGuesser; }
        std::string Id() const { return Status().uid.substr(0, 8); }
    };

    PhonesTest();
    /// The channels leave the meeting before it ends.
    ~PhonesTest() override { world.reset(); }

    /// A phone on this channel; it takes the meeting of the settings when there is none.
    Phone& AddPhone(std::shared_ptr<Engine::MeetingChannel> channel);
    Phone& AddPhone() { return AddPhone(meeting.Join()); }
    /// Records what the phone's session tells its listeners.
    static void Listen(Phone& phone);
    /// The phone's scene object goes, its channel with it.
    void Kill(Phone& phone);

    /// Frames of a twentieth of a second; the simulated meeting keeps pace with them.
    void Run(float seconds);
    bool RunUntil(const std::function<bool()>& condition, float seconds);
    /// The phones' time keeps pace with the real time that a broker lives in.
    void RunInRealTime(float seconds);

    /// The first phone starts a party that the others join.
    void FormParty(const std::vector<Phone*>& party);
    /// The guesser starts a round with these words, and every screen ends its countdown.
    Ostrel::NewWordData StartRound(Phone& guesser, int seconds, const Ostrel::TextList& words = {"owl", "elk", "bee"});

    static constexpr float frame = 0.05f;  // seconds
    SimulatedMeeting meeting;
    std::list<Phone> phones;
    /// How the simulated meeting's time is kept: the real clock is slept too, for a broker's sake.
    std::chrono::milliseconds realPause{0};
};

}  // namespace Testing
