#pragma once

#include <span>
#include <string>

#include "engine/base/callback.h"
#include "engine/base/geometry.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger, or the mouse while its button is held. Places are pixels from the screen's lower left corner.
struct Touch {
    int fingerId = 0;  // the lowest that was free when it began
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // since the last frame

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// `Escape` is also the back key. The last four stand for the platform's shortcuts.
enum class Key {
    Escape,
    Return,
    Backspace,
    Delete,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    SelectAll,
    Copy,
    Cut,
    Paste,
};

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

/// Whatever has the keyboard.
class ITextReceiver {
public:
    virtual ~ITextReceiver() = default;
    virtual void OnText(std::string_view text) = 0;
    /// Answers whether the press stops here; one that goes on is also seen by whoever else listens for the key.
    virtual bool OnKey(Key key, bool shift) = 0;
};

/// What the player is doing in this frame. What is fed takes effect when the next frame begins.
namespace Input {

/// Oldest first. A touch is still listed in the frame in which it ends.
std::span<const Touch> Touches();
int TouchCount();
/// While it is off, a second finger is ignored. It starts on.
bool IsMultiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);

bool IsKeyHeld(Key key);
bool WasKeyPressed(Key key);
bool WasKeyReleased(Key key);
/// A press of this frame that the text focus kept for itself, such as the Escape that ends the typing.
bool WasKeyTyped(Key key);

/// While there is a catcher, it is told of every key that is released, and nobody else notices any key.
void CatchKeys(Callback<Key> catcher);

/// As the sensor or the keys report it, without any smoothing. It starts as `Portrait`.
DeviceOrientation Orientation();

Ref<ITextReceiver> TextFocus();
void SetTextFocus(Ref<ITextReceiver> receiver);
/// While it is true, keys are for typing and an on-screen keyboard should be up.
bool HasTextFocus();

/// Until the device connects the system's clipboard, it is the program's own.
std::string Clipboard();
void SetClipboard(const std::string& text);
void ConnectClipboard(Function<std::string()> read, Callback<const std::string&> write);

// The device's side. `source` is any number that tells its fingers apart.
void FeedTouchDown(long source, Vec2 position);
void FeedTouchMove(long source, Vec2 position);
void FeedTouchUp(long source, Vec2 position);
/// Ends every touch without a click, as when the window loses the focus.
void FeedTouchesCanceled();
/// In notches; positive y is away from the player and positive x to the right.
void FeedWheel(Vec2 position, Vec2 notches);
/// Feed a held key again for each repeat.
void FeedKeyDown(Key key, bool shift = false);
void FeedKeyUp(Key key);
void FeedText(std::string text);
void FeedOrientation(DeviceOrientation orientation);
/// Whether some of what was fed still waits for a frame.
bool HasPendingInput();

}  // namespace Input
}  // namespace Engine
