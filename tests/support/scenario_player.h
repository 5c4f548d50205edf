#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/callback_list.h"
#include "engine/base/log.h"
#include "engine/device/main_loop.h"
#include "engine/device/tilt.h"
#include "engine/render/headless_context.h"
#include "engine/render/renderer.h"

namespace Testing {

/// A step of a scenario that did not go as the script says.
class ScenarioFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Drives the current world by a script, as a player would; docs/scenarios.md has the language.
class ScenarioPlayer : public Engine::Object {
public:
    explicit ScenarioPlayer(std::ostream& output);

    /// Throws a `ScenarioFailure` that names the line. An exception that the game logs is a failure too.
    void Play(std::istream& script);
    void Play(const std::string& script);
    void NoteEvent(const std::string& name);
    /// Prints "SECONDS KIND NAME".
    void Report(std::string_view kind, const std::string& name) const;
    /// Throws when the game has logged an exception.
    void CheckLog() const;

    /// Frames take their real time, and do not wait for background work.
    bool realTime = false;
    Engine::CallbackList<> beforeFrame;

private:
    using Arguments = std::vector<std::string>;
    struct Command {
        std::string_view usage;  // the name, then the arguments
        std::size_t fewestArguments;
        std::size_t mostArguments;
        void (ScenarioPlayer::*run)(const Arguments&);
    };

    static Arguments SplitLine(const std::string& line);
    void Run(Arguments words);

    void WaitForText(const Arguments& arguments);
    void WaitForEvent(const Arguments& arguments);
    void ExpectAbsent(const Arguments& arguments);
    void Tap(const Arguments& arguments);
    void Drag(const Arguments& arguments);
    void Pinch(const Arguments& arguments);
    void Type(const Arguments& arguments);
    void PressKey(const Arguments& arguments);
    void Tilt(const Arguments& arguments);
    void Focus(const Arguments& arguments);
    void FollowLink(const Arguments& arguments);
    void StepSeconds(const Arguments& arguments);
    void PrintTexts(const Arguments& arguments);
    void Shoot(const Arguments& arguments);

    void Frame();
    /// False when `seconds` pass first.
    bool StepUntil(const std::function<bool()>& condition, double seconds);
    /// Lets the game take in what was fed.
    void FinishInput();
    Engine::Vec2 AimAt(const std::string& name);

    std::ostream& output;
    Engine::HeadlessContext context{16, 16};
    Engine::Renderer renderer;
    Engine::TiltKeys tiltKeys;
    Engine::FramePacer pacer;
    std::deque<std::string> recentEvents;
    std::atomic<bool> hasLoggedException = false;
    std::string firstException;  // written once, before the flag
    Engine::LogSubscription logSubscription;
};

}  // namespace Testing
