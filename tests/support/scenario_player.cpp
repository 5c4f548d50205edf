/*
 * Plays scripts of one command per line against the game. A line is split into words, the first
 * word picks a row of the command table, and that row's method feeds input to the engine and steps
 * frames. Commands that wait test a condition between frames, and a tap by name searches the world
 * for its target. `recentEvents` ties the commands together: input clears it, events noted during
 * the following frames fill it, and a later wait consumes it. A failure is thrown, and the line
 * loop adds the line number.
 */
#include "support/scenario_player.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/base/time.h"
#include "engine/device/device.h"
#include "engine/device/system_dialog.h"
#include "engine/render/screen.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"
#include "engine/ui/canvas.h"

using namespace Engine;

namespace Testing {
namespace {

constexpr float frameLength = 1.0f / 60;  // seconds
// Seconds that a wait lasts when its line gives no time.
constexpr double usualPatience = 30;
constexpr double longestAim = 2;
constexpr long finger = 0;
constexpr long secondFinger = 1;

// Refuses negative numbers as well as infinities and NaN, so no coordinate, duration, scale or
// angle in a script is below zero.
double Number(const std::string& text) {
    const auto number = Culture::Invariant().ParseDouble(text);
    if (!number || !std::isfinite(*number) || *number < 0) throw ScenarioFailure(Format("'{0}' is not a number", text));
    return *number;
}

/// Scripts count pixels from the top left.
Vec2 Point(const std::string& x, const std::string& y) { return {Number(x), Screen::Height() - Number(y)}; }

template <class T>
T Choose(const std::string& word, const std::map<std::string, T>& choices) {
    if (choices.contains(word)) return choices.at(word);
    std::vector<std::string> names;
    for (const auto& [name, choice] : choices) names.push_back(name);
    throw ScenarioFailure(Format("'{0}' is not one of {1}", word, Join(names, ", ")));
}

// Keeps the order of `VisibleGraphics`; `FindTarget` takes later entries to be nearer the front.
std::vector<Ref<Text>> VisibleTexts() {
    std::vector<Ref<Text>> texts;
    for (const auto& graphic : Canvas::VisibleGraphics()) {
        if (const auto text = graphic.As<Text>(); text && !text->text.empty()) texts.push_back(text);
    }
    return texts;
}

// A part of a text is enough here, so waiting for "Play" is also satisfied by "Play again",
// whereas `FindTarget` compares the whole text.
bool IsShowing(const std::string& part) {
    return std::ranges::any_of(VisibleTexts(), [&part](const auto& text) { return Contains(text->PlainText(), part); });
}

// The reverse of `SplitLine`. Backslashes are doubled first; done later, the ones added before
// quotes and line breaks would be doubled too.
std::string Quote(const std::string& text) {
    return '"' + ReplaceAll(ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "\"", "\\\""), "\n", "\\n") + '"';
}

/// The middle of the part of an object that is on the screen.
Vec2 MiddleOf(const Ref<SceneObject>& object) {
    const Rect bounds = object->WorldBounds();
    // Clipped to the screen before halving: an object from x = -100 to 300 on a wider screen gives
    // 150, not 100.
    return (glm::max(bounds.Min(), Vec2(0)) + glm::min(bounds.Max(), Screen::Size())) / 2.0f;
}

/// Whether a touch there would be meant for the object, and not for something that covers it.
bool IsReachable(const Ref<SceneObject>& object) {
    const auto hit = Canvas::GraphicAt(MiddleOf(object));
    if (!hit) return false;
    const auto receiver = PointerEvents::FindHandler<IPointerClickHandler>(hit->Owner());
    // Two cases count: the touch lands on something inside the object, such as a button's label,
    // or the object lies inside whatever would receive the click, such as a text in a button.
    // Without a click handler, the graphic that was hit stands in for the receiver.
    return hit->Owner()->IsChildOf(object) || object->IsChildOf(receiver ? receiver : hit->Owner());
}

void CollectNamed(const Ref<SceneObject>& object, const std::string& name, std::vector<Ref<SceneObject>>& found) {
    // An inactive object hides its whole subtree, while one that is off the screen or has another
    // name is still searched for children.
    if (!object->IsActiveSelf()) return;
    const Rect screen = Rect::FromCorners({}, Screen::Size());
    if (object->Name() == name && object->IsRect() && object->WorldBounds().Overlaps(screen)) found.push_back(object);
    for (const auto& child : object->Children()) CollectNamed(child, name, found);
}

/// The frontmost that a touch can reach, or else the frontmost; texts come before objects of the same name.
Ref<SceneObject> FindTarget(const std::string& name) {
    std::vector<Ref<SceneObject>> candidates;
    for (const auto& root : World::Current().Roots()) CollectNamed(root, name, candidates);
    for (const auto& text : VisibleTexts()) {
        if (text->PlainText() == name) candidates.push_back(text->Owner());
    }
    const auto reachable = std::find_if(candidates.rbegin(), candidates.rend(), &IsReachable);
    if (reachable != candidates.rend()) return *reachable;
    // A covered candidate is still returned, so that `AimAt` can follow it until it comes free;
    // null means that nothing has the name.
    return candidates.empty() ? nullptr : candidates.back();
}

}  // namespace

ScenarioPlayer::ScenarioPlayer(std::ostream& output)
    : output(output), logSubscription([this](const LogEntry& entry) {
          // Only the first exception is kept, with its stack trace. Nothing is thrown from inside
          // the log callback; `CheckLog` does that once the frame is over.
          if (entry.kind != LogKind::Exception || hasLoggedException) return;
          firstException = entry.message + " [in " + entry.stackTrace + "]";
          hasLoggedException = true;
      }) {}

void ScenarioPlayer::Play(const std::string& script) {
    std::istringstream stream(script);
    Play(stream);
}

void ScenarioPlayer::Play(std::istream& script) {
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        ++number;
        try {
            // The first command needs a world that has run at least one frame. Inside the `try`,
            // so that a failure while starting carries a line number as well.
            if (Time::FrameCount() == 0) Frame();
            Run(SplitLine(line));
        } catch (const std::exception& error) {
            throw ScenarioFailure(Format("line {0}: {1}", number, error.what()));
        }
    }
}

ScenarioPlayer::Arguments ScenarioPlayer::SplitLine(const std::string& line) {
    Arguments words;
    std::istringstream stream(line);
    // A `#` starts a comment only where a word would begin; in `a#b` it is part of the word.
    while (stream >> std::ws && !stream.eof() && stream.peek() != '#') {
        std::string& word = words.emplace_back();
        if (stream.peek() != '"') {
            stream >> word;
            continue;
        }
        stream.ignore();
        for (char letter = 0; stream.get(letter) && letter != '"'; word += letter) {
            // The escaped letter replaces the backslash and is added without being tested as the
            // end, so `\"` yields a quote and `\n` a line break.
            if (letter == '\\' && stream.get(letter) && letter == 'n') letter = '\n';
        }
        // Reading past the end of the line sets the fail bit, whereas a closing quote as the last
        // letter leaves the stream good.
        if (!stream) throw ScenarioFailure("a quote is not closed");
    }
    return words;
}

void ScenarioPlayer::Run(Arguments words) {
    static constexpr Command commands[] = {
        {"wait \"TEXT\" [SECONDS]", 1, 2, &ScenarioPlayer::WaitForText},
        {"wait-event NAME [SECONDS]", 1, 2, &ScenarioPlayer::WaitForEvent},
        {"absent \"TEXT\"", 1, 1, &ScenarioPlayer::ExpectAbsent},
        {"tap \"TEXT\" | tap X Y", 1, 2, &ScenarioPlayer::Tap},
        {"drag X1 Y1 X2 Y2 SECONDS", 5, 5, &ScenarioPlayer::Drag},
        {"pinch X Y SCALE DEGREES SECONDS", 5, 5, &ScenarioPlayer::Pinch},
        {"type \"TEXT\"", 1, 1, &ScenarioPlayer::Type},
        {"key NAME", 1, 1, &ScenarioPlayer::PressKey},
        {"tilt forehead|up|down|portrait", 1, 1, &ScenarioPlayer::Tilt},
        {"focus on|off", 1, 1, &ScenarioPlayer::Focus},
        {"link URL", 1, 1, &ScenarioPlayer::FollowLink},
        {"step SECONDS", 1, 1, &ScenarioPlayer::StepSeconds},
        {"texts", 0, 0, &ScenarioPlayer::PrintTexts},
        {"shot FILE.png", 1, 1, &ScenarioPlayer::Shoot},
    };
    // Blank lines and lines with only a comment arrive here without words.
    if (words.empty()) return;
    const std::string name = words.front();
    words.erase(words.begin());
    for (const Command& command : commands) {
        // The first word of the usage is the command's name. `texts` has no space, so `find` gives
        // `npos` and the whole usage is compared.
        if (command.usage.substr(0, command.usage.find(' ')) != name) continue;
        // The methods index their arguments without checking, so a row's fewest count must cover
        // what its method reads unconditionally.
        if (words.size() < command.fewestArguments || words.size() > command.mostArguments) {
            throw ScenarioFailure(Format("expected {0}", command.usage));
        }
        return (this->*command.run)(words);
    }
    throw ScenarioFailure(Format("there is no command '{0}'", name));
}

void ScenarioPlayer::NoteEvent(const std::string& name) {
    Report("event", name);
    recentEvents.push_back(name);
}

// `std::endl` flushes each line, so that reports are not left in the buffer if the program dies.
void ScenarioPlayer::Report(std::string_view kind, const std::string& name) const {
    output << Format("{0:.3f} {1} {2}", Time::UnscaledTime(), kind, name) << std::endl;
}

void ScenarioPlayer::CheckLog() const {
    if (hasLoggedException) throw ScenarioFailure("an exception was logged: " + firstException);
}

// A quit is checked before stepping, so the command whose last frame makes the game quit can still
// succeed, and the next frame asked for fails.
void ScenarioPlayer::Frame() {
    if (WasQuitSignalled()) throw ScenarioFailure("interrupted");
    if (World::Current().IsQuitRequested()) throw ScenarioFailure("the game has quit");
    // At the fixed frame length, background work is finished before each step, so that the frame
    // in which its results show does not hang on the speed of the machine.
    if (!realTime && !BackgroundWork::WaitUntilIdle(std::chrono::minutes(2))) {
        throw ScenarioFailure("background work does not end");
    }
    const float seconds = realTime ? pacer.WaitForFrame() : frameLength;
    beforeFrame();
    World::Current().Step(seconds);
    tiltKeys.Update();
    CheckLog();
}

bool ScenarioPlayer::StepUntil(const std::function<bool()>& condition, double seconds) {
    // Unscaled, because game time stands still under a system dialog.
    for (const double end = Time::UnscaledTime() + seconds - frameLength / 2; !condition(); Frame()) {
        // The half frame taken off the end absorbs rounding: 0.1 seconds end at 0.0917, which the
        // sixth frame passes and the fifth, at 0.0833, does not. With 0 seconds the condition is
        // tested once and no frame runs.
        if (Time::UnscaledTime() >= end) return false;
    }
    return true;
}

// Clearing comes first, so that a following `wait-event` sees only what this input and later
// frames caused. At least one frame runs, and a quit ends the loop before `Frame` would throw for
// it.
void ScenarioPlayer::FinishInput() {
    recentEvents.clear();
    do {
        Frame();
    } while (Input::HasPendingInput() && !World::Current().IsQuitRequested());
}

void ScenarioPlayer::WaitForText(const Arguments& arguments) {
    const double patience = arguments.size() > 1 ? Number(arguments[1]) : usualPatience;
    if (StepUntil([&] { return IsShowing(arguments[0]); }, patience)) return;
    std::vector<std::string> shown;
    for (const auto& text : VisibleTexts()) shown.push_back(Quote(text->PlainText()));
    throw ScenarioFailure(Format("{0} did not appear; the screen shows {1}", Quote(arguments[0]),
                                 shown.empty() ? "no text" : Join(shown, " ")));
}

void ScenarioPlayer::WaitForEvent(const Arguments& arguments) {
    const auto hasCome = [this, &name = arguments[0]] {
        const auto found = std::ranges::find(recentEvents, name);
        const bool isThere = found != recentEvents.end();
        // Drops everything up to and including the match, or everything if there is none. After A,
        // B, C, a wait for B leaves only C, so waits must name events in the order of their
        // dispatch.
        recentEvents.erase(recentEvents.begin(), isThere ? found + 1 : found);
        return isThere;
    };
    if (StepUntil(hasCome, arguments.size() > 1 ? Number(arguments[1]) : usualPatience)) return;
    throw ScenarioFailure(Format("{0} was not dispatched", arguments[0]));
}

// Looks once without stepping a frame, so a text that is still fading out counts as visible.
void ScenarioPlayer::ExpectAbsent(const Arguments& arguments) {
    if (IsShowing(arguments[0])) throw ScenarioFailure(Format("{0} is visible", Quote(arguments[0])));
}

Vec2 ScenarioPlayer::AimAt(const std::string& name) {
    // As a person would, it lets the target arrive and come to rest.
    std::optional<Vec2> last;
    const auto isAtRest = [&] {
        const auto target = FindTarget(name);
        // A target that was seen and has gone ends the wait with its last place; one not yet seen
        // is waited for.
        if (!target) return last.has_value();
        const auto before = std::exchange(last, MiddleOf(target));
        // On first sight there is no earlier place, so resting takes two looks with a frame
        // between them.
        return before && glm::distance(*before, *last) < 0.01f && IsReachable(target);
    };
    // The result is ignored on purpose: when time runs out, a target that still moves or is
    // covered is tapped where it was last seen.
    StepUntil(isAtRest, longestAim);
    if (!last) throw ScenarioFailure(Format("there is no text or object {0} to tap", Quote(name)));
    return *last;
}

void ScenarioPlayer::Tap(const Arguments& arguments) {
    // Two arguments are read as coordinates, so a text of several words needs quotes: `tap Play
    // again` fails because 'Play' is not a number.
    const Vec2 point = arguments.size() == 2 ? Point(arguments[0], arguments[1]) : AimAt(arguments[0]);
    Input::FeedTouchDown(finger, point);
    Input::FeedTouchUp(finger, point);
    FinishInput();
}

void ScenarioPlayer::Drag(const Arguments& arguments) {
    const Vec2 from = Point(arguments[0], arguments[1]);
    const Vec2 to = Point(arguments[2], arguments[3]);
    // Half a second gives 30 frames; 0 seconds still gives one, which keeps the division below
    // valid.
    const int frames = std::max(RoundToInt(Number(arguments[4]) / frameLength), 1);
    Input::FeedTouchDown(finger, from);
    FinishInput();
    for (int frame = 1; frame <= frames; ++frame) {
        Input::FeedTouchMove(finger, Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        Frame();
    }
    Input::FeedTouchUp(finger, to);
    // A plain frame, since `FinishInput` would clear the events that the movement caused.
    Frame();
}

void ScenarioPlayer::Pinch(const Arguments& arguments) {
    // Two fingers 120 pixels apart around the middle, which spread to SCALE times that and turn by DEGREES.
    constexpr float startingHalfSpan = 60;
    const Vec2 middle = Point(arguments[0], arguments[1]);
    const float scale = Number(arguments[2]);
    // Engine y runs upward, as `Point` shows, so the fingers turn counterclockwise.
    const float turn = Number(arguments[3]) * std::numbers::pi_v<float> / 180;
    const int frames = std::max(RoundToInt(Number(arguments[4]) / frameLength), 1);
    // `share` runs from 0 to 1. With SCALE 2 and 90 degrees, halfway gives a half span of 90
    // pixels at 45 degrees.
    const auto fingersAt = [&](float share) {
        const float halfSpan = startingHalfSpan * Lerp(1.0f, scale, share);
        const float angle = turn * share;
        return Vec2(std::cos(angle), std::sin(angle)) * halfSpan;
    };
    Input::FeedTouchDown(finger, middle - fingersAt(0));
    Input::FeedTouchDown(secondFinger, middle + fingersAt(0));
    FinishInput();
    for (int frame = 1; frame <= frames; ++frame) {
        const Vec2 offset = fingersAt(static_cast<float>(frame) / static_cast<float>(frames));
        Input::FeedTouchMove(finger, middle - offset);
        Input::FeedTouchMove(secondFinger, middle + offset);
        Frame();
    }
    Input::FeedTouchUp(finger, middle - fingersAt(1));
    Input::FeedTouchUp(secondFinger, middle + fingersAt(1));
    Frame();
}

void ScenarioPlayer::Type(const Arguments& arguments) {
    if (!Input::HasTextFocus()) throw ScenarioFailure("no field has the keyboard");
    Input::FeedText(arguments[0]);
    FinishInput();
}

void ScenarioPlayer::PressKey(const Arguments& arguments) {
    using enum Key;
    const Key key = Choose<Key>(arguments[0], {{"escape", Escape},
                                               {"return", Return},
                                               {"backspace", Backspace},
                                               {"delete", Delete},
                                               {"space", Space},
                                               {"left", Left},
                                               {"right", Right},
                                               {"up", Up},
                                               {"down", Down},
                                               {"home", Home},
                                               {"end", End},
                                               {"select-all", SelectAll},
                                               {"copy", Copy},
                                               {"cut", Cut},
                                               {"paste", Paste}});
    Input::FeedKeyDown(key);
    FinishInput();
    // Released only after the press has been taken in, and with a plain frame, so that events from
    // the press remain for a wait.
    Input::FeedKeyUp(key);
    Frame();
}

void ScenarioPlayer::Tilt(const Arguments& arguments) {
    using enum DeviceOrientation;
    Input::FeedOrientation(Choose<DeviceOrientation>(
        arguments[0], {{"forehead", LandscapeLeft}, {"up", FaceUp}, {"down", FaceDown}, {"portrait", Portrait}}));
    FinishInput();
}

void ScenarioPlayer::Focus(const Arguments& arguments) {
    // No input is queued here, so the events are cleared directly instead of through
    // `FinishInput`.
    recentEvents.clear();
    SystemDialog::SetWindowFocus(Choose<bool>(arguments[0], {{"on", true}, {"off", false}}));
    Frame();
}

void ScenarioPlayer::FollowLink(const Arguments& arguments) {
    recentEvents.clear();
    Device::Attached().onLink(arguments[0]);
    Frame();
}

void ScenarioPlayer::StepSeconds(const Arguments& arguments) {
    // Running out of time is the normal end; a quit ends the step early without a failure.
    StepUntil([] { return World::Current().IsQuitRequested(); }, Number(arguments[0]));
}

void ScenarioPlayer::PrintTexts(const Arguments& /*arguments*/) {
    for (const auto& text : VisibleTexts()) output << "text " << Quote(text->PlainText()) << std::endl;
}

void ScenarioPlayer::Shoot(const Arguments& arguments) {
    // Paints the world as the last frame left it; no time passes for a shot.
    const Picture picture = {Screen::Width(), Screen::Height(), renderer.Capture(Canvas::PaintScreen())};
    WriteFileAtomically(std::filesystem::absolute(arguments[0]), EncodePng(picture));
}

}  // namespace Testing
