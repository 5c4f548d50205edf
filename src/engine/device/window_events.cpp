/*
 * Feeds SDL's events to the rest of the engine, once per frame through `Pump`. Keys, typed text,
 * fingers and the mouse go to `Input`, while quitting, low memory and moves to and from the
 * background go to the current `World`. Places are turned into screen coordinates by the `Window`,
 * so every touch reaches `Input` in the same units. The mouse acts as a finger with a number of
 * its own, and its last place is kept for presses, releases and the wheel.
 */
#include "engine/device/window_events.h"

#include <SDL.h>

#include "engine/base/trace.h"
#include "engine/device/system_dialog.h"
#include "engine/device/window.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/input.h"

namespace Engine {
namespace {

// Real fingers have numbers from 0 up.
constexpr long mouseFinger = -1;
// Differs from `mouseFinger` because both are down at once during a pinch.
constexpr long secondHandFinger = -2;
constexpr float pinchReachesPerWidth = 6;  // a pinch's resting finger is a sixth of the width from the mouse

// Letters count only with Ctrl held. Without it they yield nothing here and arrive as
// SDL_TEXTINPUT instead, so typing "a" does not select everything.
std::optional<Key> KeyOf(const SDL_Keysym& key) {
    const auto shortcut = [&key](Key meaning) { return key.mod & KMOD_CTRL ? std::optional(meaning) : std::nullopt; };
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_a: return shortcut(Key::SelectAll);
        case SDLK_c: return shortcut(Key::Copy);
        case SDLK_x: return shortcut(Key::Cut);
        case SDLK_v: return shortcut(Key::Paste);
        default: return std::nullopt;
    }
}

// Serves both presses and releases, told apart by the event's state. Repeats of a held key are fed
// as further presses. Shift is passed on with presses only.
void FeedKey(const SDL_KeyboardEvent& event) {
    const auto key = KeyOf(event.keysym);
    if (!key) return;
    if (event.state == SDL_PRESSED) return Input::FeedKeyDown(*key, event.keysym.mod & KMOD_SHIFT);
    Input::FeedKeyUp(*key);
}

// SDL allocates the text and leaves it to the caller, hence the `SDL_free` deleter. A null result
// becomes an empty string.
std::string ReadClipboard() {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

}  // namespace

WindowEvents::WindowEvents(Window& window) : window(window) {
    Input::ConnectClipboard(&ReadClipboard,
                            Unowned([](const std::string& text) { SDL_SetClipboardText(text.c_str()); }));
}

void WindowEvents::Pump() {
    // This also brings up and puts away an on-screen keyboard.
    if (Input::HasTextFocus() && !SDL_IsTextInputActive()) SDL_StartTextInput();
    // Both checks compare the focus with SDL's own state, so that SDL is called only when the two
    // differ and not in every frame.
    if (!Input::HasTextFocus() && SDL_IsTextInputActive()) SDL_StopTextInput();
    // Empties the queue, so that everything that has arrived is handled before the frame, in its
    // order of arrival.
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void WindowEvents::Handle(const SDL_Event& event) {
    // Only the finger cases may call this: `event` is a union, and `tfinger` means nothing for
    // other types. SDL gives finger places as fractions of the window, which is what `ToScreen`
    // takes.
    const auto finger = [&] { return window.ToScreen({event.tfinger.x, event.tfinger.y}); };
    switch (event.type) {
        case SDL_QUIT: return World::Current().RequestQuit();
        case SDL_APP_LOWMEMORY: return World::Current().ReportLowMemory();
        case SDL_APP_WILLENTERBACKGROUND: return World::Current().SetPaused(true);
        case SDL_APP_DIDENTERFOREGROUND: return World::Current().SetPaused(false);
        case SDL_WINDOWEVENT: return OnWindowEvent(event.window.event);
        case SDL_KEYDOWN:
            // Repeats are left out of the trace but still fed below.
            if (!event.key.repeat && Trace::IsOn()) Trace::Mark("key", SDL_GetKeyName(event.key.keysym.sym));
            return FeedKey(event.key);
        case SDL_KEYUP: return FeedKey(event.key);
        case SDL_TEXTINPUT: return Input::FeedText(event.text.text);
        case SDL_FINGERDOWN: return Input::FeedTouchDown(event.tfinger.fingerId, finger());
        case SDL_FINGERMOTION: return Input::FeedTouchMove(event.tfinger.fingerId, finger());
        case SDL_FINGERUP: return Input::FeedTouchUp(event.tfinger.fingerId, finger());
        case SDL_MOUSEMOTION: return MoveMouse(event.motion.x, event.motion.y);
        case SDL_MOUSEWHEEL: return Input::FeedWheel(mouse, {event.wheel.preciseX, event.wheel.preciseY});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            // `PressMouse` and `ReleaseMouse` work with the stored place, so it must be brought up
            // to the event's own place first.
            MoveMouse(event.button.x, event.button.y);
            if (Trace::IsOn()) Trace::Mark("mouse", event.button.state == SDL_PRESSED ? "down" : "up");
            return event.button.state == SDL_PRESSED ? PressMouse() : ReleaseMouse();
        default: return;
    }
}

void WindowEvents::OnWindowEvent(int kind) {
    // A desktop sends no background events: a window put away to the task bar is the game in the background.
    if (kind == SDL_WINDOWEVENT_MINIMIZED) World::Current().SetPaused(true);
    // A minimized window may come back maximized, so either event ends the pause.
    if (kind == SDL_WINDOWEVENT_RESTORED || kind == SDL_WINDOWEVENT_MAXIMIZED) World::Current().SetPaused(false);
    if (kind == SDL_WINDOWEVENT_SIZE_CHANGED) window.FitScreen();
    if (kind == SDL_WINDOWEVENT_FOCUS_GAINED) SystemDialog::SetWindowFocus(true);
    if (kind == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The release may go to another window and never arrive here, which would leave a finger
        // down.
        Input::FeedTouchesCanceled();
        SystemDialog::SetWindowFocus(false);
    }
}

void WindowEvents::MoveMouse(int x, int y) {
    // Half a unit more aims at the middle of the pixel: in a window 400 wide, x = 0 gives 0.00125
    // and x = 399 gives 0.99875. Both sides are in mouse units, so the display's density cancels
    // out.
    mouse = window.ToScreen((Vec2(x, y) + 0.5f) / window.Size());
    Input::FeedTouchMove(mouseFinger, mouse);
}

void WindowEvents::PressMouse() {
    if ((SDL_GetModState() & KMOD_CTRL) && Input::IsMultiTouchEnabled()) {
        const float reach = Screen::Size().x / pinchReachesPerWidth;
        // The resting finger lies towards the middle, so that it stays on the screen. At a width
        // of 1080 the reach is 180: a mouse at 900 rests it at 720, one at 300 at 480.
        restingFinger = mouse + Vec2(mouse.x > Screen::Size().x / 2 ? -reach : reach, 0);
        Input::FeedTouchDown(secondHandFinger, *restingFinger);
    }
    Input::FeedTouchDown(mouseFinger, mouse);
}

void WindowEvents::ReleaseMouse() {
    // A pinch ends without a click of either finger.
    if (std::exchange(restingFinger, std::nullopt)) return Input::FeedTouchesCanceled();
    Input::FeedTouchUp(mouseFinger, mouse);
}

}  // namespace Engine
