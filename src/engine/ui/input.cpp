/*
 * Collects touches, wheel turns, keys and text in one queue and replays them in order at the start
 * of a frame. The Feed functions append; BeginFrame ages the last frame's state, applies entries
 * until one has to wait, then routes each touch once. Queries read the resulting state, which
 * therefore holds still between frames as far as touches and keys go. Orientation, focus and
 * clipboard bypass the queue and change at once.
 */
#include "engine/ui/input.h"

#include <bitset>
#include <deque>
#include <variant>

#include "engine/base/run_local.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer_router.h"

namespace Engine::Input {
namespace {

using KeySet = std::bitset<static_cast<std::size_t>(Key::Paste) + 1>;

// `source` is the feeder's own number for the finger; AddTouch maps it to a small finger id.
struct FingerChange {
    long source;
    TouchPhase phase;
    Vec2 position;
};
struct Cancellation {};
struct WheelTurn {
    Vec2 position;
    Vec2 notches;
};
struct KeyChange {
    Key key;
    bool down;
    bool shift;
};
using Happening = std::variant<FingerChange, Cancellation, WheelTurn, KeyChange, std::string>;

/// Queues what the device reports and plays it out at the start of each frame.
class State final : public Object {
public:
    State() { World::Current().onFrameBegin += Bind(this, &State::BeginFrame); }

    std::deque<Happening> pending;
    std::vector<Touch> touches;
    bool multiTouch = true;
    KeySet held;
    KeySet pressed;
    KeySet released;
    // Keys that the text focus took this frame, by the answer of its OnKey.
    KeySet typed;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    Ref<ITextReceiver> textFocus;
    Callback<Key> keyCatcher;
    std::string ownClipboard;
    Function<std::string()> readClipboard;
    Callback<const std::string&> writeClipboard;

private:
    void BeginFrame() {
        pressed.reset();
        released.reset();
        typed.reset();
        AgeTouches();
        // An entry that must wait stays at the front and holds back all behind it, which preserves
        // the order.
        while (!pending.empty() && !MustWait(pending.front())) {
            const Happening next = std::move(pending.front());
            // Taken off the queue before it is applied, so input fed by a handler simply lines up
            // behind the rest.
            pending.pop_front();
            std::visit([this](const auto& happening) { Apply(happening); }, next);
        }
        for (const Touch& touch : touches) router.Route(touch);
    }

    void AgeTouches() {
        // A finished touch stays listed for the one frame in which it ended; the others rest until
        // a new change arrives.
        std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
        for (Touch& touch : touches) {
            touch.phase = TouchPhase::Stationary;
            touch.deltaPosition = {};
        }
    }

    /// The frame in which a touch begins or ends is its own, so that even the quickest tap is seen, and what is
    /// typed after a tap finds the field focused.
    bool MustWait(const Happening& next) const {
        // A tap and a letter fed together take three frames: the first applies the touch down, as
        // the up of the same finger waits; the second applies the up, and the letter waits for the
        // ended touch; the third removes that touch and delivers the letter. Another finger's
        // change need not wait for a touch that has just begun.
        const auto* change = std::get_if<FingerChange>(&next);
        return std::ranges::any_of(touches, [&](const Touch& touch) {
            if (touch.IsOver()) return true;
            return touch.phase == TouchPhase::Began && (!change || change->source == sources.at(touch.fingerId));
        });
    }

    Touch* TouchOf(long source) {
        // The result points into `touches`, so it must not be kept across an insertion or removal.
        const auto found =
            std::ranges::find_if(touches, [&](const Touch& touch) { return sources.at(touch.fingerId) == source; });
        return found == touches.end() ? nullptr : &*found;
    }

    void AddTouch(const FingerChange& change) {
        // Takes the lowest free id: with 0 and 2 in use, the new finger gets 1. The source is
        // recorded before the touch is listed because lookups by `at` throw for an unknown id.
        int id = 0;
        while (std::ranges::find(touches, id, &Touch::fingerId) != touches.end()) ++id;
        sources[id] = change.source;
        touches.push_back({id, TouchPhase::Began, change.position, {}});
    }

    void Apply(const FingerChange& change) {
        Touch* touch = TouchOf(change.source);
        if (change.phase == TouchPhase::Began) {
            // A finger refused here has no touch, so its later moves and its release are dropped
            // as well.
            if (!touch && (multiTouch || touches.empty())) AddTouch(change);
        } else if (touch && (change.phase == TouchPhase::Ended || change.position != touch->position)) {
            touch->phase = change.phase;
            // Several moves in one frame add up: from 10 to 13 to 18 gives a delta of 8. A move to
            // the same place changes nothing, but a release always counts.
            touch->deltaPosition += change.position - touch->position;
            touch->position = change.position;
        }
    }

    void Apply(Cancellation) {
        for (Touch& touch : touches) touch.phase = TouchPhase::Canceled;
    }

    void Apply(const WheelTurn& turn) { PointerRouter::RouteWheel(turn.position, turn.notches); }

    void Apply(const KeyChange& change) {
        if (keyCatcher && !keyCatcher.IsExpired()) {
            // A catcher gets every key for itself, on release; emptying the set keeps earlier keys
            // from staying held.
            held.reset();
            if (!change.down) Guarded([&] { keyCatcher(change.key); }, "a key");
            return;
        }
        const auto index = static_cast<std::size_t>(change.key);
        // Repeated downs of a held key do not count as new presses, though they still reach the
        // text focus below.
        if (held[index] != change.down) (change.down ? pressed : released).set(index);
        held[index] = change.down;
        if (!change.down || !textFocus) return;
        // OnKey stands first in the condition so that a repeat is delivered even when the key is
        // already marked as typed.
        Guarded([&] { typed[index] = textFocus->OnKey(change.key, change.shift) || typed[index]; }, "typing");
    }

    void Apply(const std::string& text) {
        if (textFocus) Guarded([&] { textFocus->OnText(text); }, "typing");
    }

    // Entries outlive their touches and are overwritten when an id is used again.
    std::map<int, long> sources;  // by finger id
    PointerRouter router;
};

State& Current() { return RunLocal<State>(); }

void Feed(Happening happening) { Current().pending.push_back(std::move(happening)); }

}  // namespace

// A view of the live list, valid until the next frame begins; copy a touch to keep it longer.
std::span<const Touch> Touches() { return Current().touches; }
int TouchCount() { return static_cast<int>(Touches().size()); }
bool IsMultiTouchEnabled() { return Current().multiTouch; }
void SetMultiTouchEnabled(bool enabled) { Current().multiTouch = enabled; }

bool IsKeyHeld(Key key) { return Current().held[static_cast<std::size_t>(key)]; }
bool WasKeyPressed(Key key) { return Current().pressed[static_cast<std::size_t>(key)]; }
bool WasKeyReleased(Key key) { return Current().released[static_cast<std::size_t>(key)]; }
bool WasKeyTyped(Key key) { return Current().typed[static_cast<std::size_t>(key)]; }

void CatchKeys(Callback<Key> catcher) { Current().keyCatcher = std::move(catcher); }

DeviceOrientation Orientation() { return Current().orientation; }

Ref<ITextReceiver> TextFocus() { return Current().textFocus; }
void SetTextFocus(Ref<ITextReceiver> receiver) { Current().textFocus = std::move(receiver); }
bool HasTextFocus() { return static_cast<bool>(Current().textFocus); }

std::string Clipboard() { return Current().readClipboard ? Current().readClipboard() : Current().ownClipboard; }

void SetClipboard(const std::string& text) {
    // The own copy is what Clipboard returns while no reader is connected.
    Current().ownClipboard = text;
    Current().writeClipboard(text);
}

void ConnectClipboard(Function<std::string()> read, Callback<const std::string&> write) {
    Current().readClipboard = std::move(read);
    Current().writeClipboard = std::move(write);
}

void FeedTouchDown(long source, Vec2 position) { Feed(FingerChange{source, TouchPhase::Began, position}); }
void FeedTouchMove(long source, Vec2 position) { Feed(FingerChange{source, TouchPhase::Moved, position}); }
void FeedTouchUp(long source, Vec2 position) { Feed(FingerChange{source, TouchPhase::Ended, position}); }
void FeedTouchesCanceled() { Feed(Cancellation{}); }
void FeedWheel(Vec2 position, Vec2 notches) { Feed(WheelTurn{position, notches}); }
void FeedKeyDown(Key key, bool shift) { Feed(KeyChange{key, true, shift}); }
void FeedKeyUp(Key key) { Feed(KeyChange{key, false, false}); }
void FeedText(std::string text) { Feed(std::move(text)); }
void FeedOrientation(DeviceOrientation orientation) { Current().orientation = orientation; }
// Also true for entries that a frame has left waiting, so more frames are needed to play them out.
bool HasPendingInput() { return !Current().pending.empty(); }

}  // namespace Engine::Input
