#include "engine/device/window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/application.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/render/driver_libraries.h"
#include "engine/render/screen.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"

namespace Engine {
namespace {

constexpr int shortestSide = 240;
constexpr SDL_Rect assumedRoom = {0, 0, 1280, 1024};  // pixels, when the display does not say
constexpr int tallestWindow = 1280;                   // pixels, the height that the screens are designed at

template <class T>
T Require(T result) {
    if (!result) throw Error::NotSupported(Format("can't open a window: {0}", SDL_GetError()));
    return result;
}

SDL_Rect UsableRoom(int display) {
    SDL_Rect room = assumedRoom;
    if (SDL_GetDisplayUsableBounds(display, &room) != 0 || room.w <= 0 || room.h <= 0) room = assumedRoom;
    return room;
}

/// The size, made smaller in both directions alike until it fits the room.
glm::ivec2 FitWithin(glm::ivec2 size, const SDL_Rect& room) {
    const double scale = std::min({1.0, static_cast<double>(room.w) / size.x, static_cast<double>(room.h) / size.y});
    return glm::max(glm::ivec2(glm::dvec2(size) * scale), glm::ivec2(1));
}

/// A phone is filled; on a wide display the window is a phone's shape and nearly as high as there is room.
glm::ivec2 SizeForDisplay() {
    const SDL_Rect room = UsableRoom(0);
    if (room.h > room.w) return {room.w, room.h};
    const int height = std::min(room.h * 9 / 10, tallestWindow);
    return {height * 9 / 16, height};
}

void SetIcon(SDL_Window* window) {
    try {
        Picture icon = DecodePicture(ReadFile(Application::PackagedAssetsPath() / "art/app_icon.png"));
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4,
                                               SDL_PIXELFORMAT_RGBA32),
            &SDL_FreeSurface);
        // X11 takes no icon above about 256 pixels a side.
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> small(
            SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
        SDL_SoftStretchLinear(surface.get(), nullptr, small.get(), nullptr);
        SDL_SetWindowIcon(window, small.get());
    } catch (const Error& error) {
        Log::Warning("The window has no icon: {0}", error.Message());
    }
}

SDL_Window* OpenWindow(std::optional<glm::ivec2> pixels) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);

    const glm::ivec2 size = pixels ? FitWithin(*pixels, UsableRoom(0)) : SizeForDisplay();
    if (pixels && size != *pixels) {
        Log::Info("The window is {0}x{1}: the display has no room for {2}x{3}", size.x, size.y, pixels->x, pixels->y);
    }
    SDL_Window* window = Require(SDL_CreateWindow(std::string(Application::productName).c_str(), SDL_WINDOWPOS_CENTERED,
                                                  SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    glm::ivec2 drawn;
    SDL_GL_GetDrawableSize(window, &drawn.x, &drawn.y);
    // On a dense display a window's size counts in points of several pixels.
    if (pixels && drawn.x > size.x) SDL_SetWindowSize(window, size.x * size.x / drawn.x, size.y * size.x / drawn.x);
    SDL_SetWindowMinimumSize(window, std::min(shortestSide, size.x), std::min(shortestSide, size.x));
    SetIcon(window);
    return window;
}

}  // namespace

Window::Video::Video() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    Require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0);
    SDL_InitSubSystem(SDL_INIT_SENSOR);
}

Window::Video::~Video() { SDL_Quit(); }

Window::Window(std::optional<glm::ivec2> size)
    : window(OpenWindow(std::move(size)), &SDL_DestroyWindow),
      context(Require(SDL_GL_CreateContext(window.get())), &SDL_GL_DeleteContext) {
    SDL_GL_SetSwapInterval(1);
    Graphics::KeepLoadedLibraries();
}

glm::ivec2 Window::PixelSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
    return size;
}

Vec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window.get(), &size.x, &size.y);
    return size;
}

void Window::FitScreen() const { FitScreenTo(PixelSize()); }

void Window::FitScreenTo(glm::ivec2 pixels) const {
    // Turned, the upright picture's height lies along the window's width, so that the picture fills it.
    const glm::ivec2 upright = turn == ScreenTurn::None ? pixels : glm::ivec2(pixels.y, pixels.x);
    // Upright, at most as wide as a tablet, which is as wide as the menu is laid out for. Turned, only the round's
    // cards show, which lie across the picture's height: a window narrower than 4:3 is filled too, up to a square.
    const int widest = turn == ScreenTurn::None ? upright.y * 3 / 4 : upright.y;
    Screen::SetRoomBeside(upright.x > widest);
    Screen::SetSize(std::max(std::min(upright.x, widest), 1), std::max(upright.y, 1));
}

void Window::SetLandscape(bool landscape) {
    const ScreenTurn wanted = landscape ? ScreenTurn::Landscape : ScreenTurn::None;
    if (std::exchange(turn, wanted) == wanted) return;
    const glm::ivec2 size = Size();
    const bool fillsDisplay = SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN);
    // A window that is wide already, by the player's hand or the display's, only turns its picture, and keeps its
    // shape on the way back as well: the results and the menu then stand in the middle of it.
    if (landscape) keptShape = fillsDisplay || size.x > size.y;
    if (keptShape || fillsDisplay || landscape == (size.x > size.y)) return FitScreen();

    // Turned back, it takes the size it had before, unless the player has changed it since. The display may have
    // room for one shape and not for the other: a 900x1400 screen for a 900x1400 window, but not for it turned.
    const bool unchanged = !landscape && portraitSize && size == landscapeSize;
    const SDL_Rect room = UsableRoom(SDL_GetWindowDisplayIndex(window.get()));
    const glm::ivec2 target = FitWithin(unchanged ? *portraitSize : glm::ivec2(size.y, size.x), room);
    if (landscape) {
        portraitSize = size;
        landscapeSize = target;
    }

    // It turns about its middle, as far as the display allows.
    glm::ivec2 corner;
    SDL_GetWindowPosition(window.get(), &corner.x, &corner.y);
    corner += (size - target) / 2;
    SDL_SetWindowSize(window.get(), target.x, target.y);
    SDL_SetWindowPosition(window.get(), std::clamp(corner.x, room.x, room.x + room.w - target.x),
                          std::clamp(corner.y, room.y, room.y + room.h - target.y));
    // The window may report its new size only a few frames later; the picture is laid out for it at once.
    FitScreenTo(glm::ivec2(glm::dvec2(target) * glm::dvec2(PixelSize()) / glm::dvec2(glm::max(size, glm::ivec2(1)))));
}

void Window::Raise() const { SDL_RaiseWindow(window.get()); }

Viewport Window::CurrentViewport() const {
    const glm::ivec2 room = PixelSize();
    const Vec2 picture = turn == ScreenTurn::None ? Screen::Size() : Vec2(Screen::Height(), Screen::Width());
    const Vec2 scales = Vec2(room) / picture;
    const glm::ivec2 size = glm::max(glm::round(picture * std::min(scales.x, scales.y)), Vec2(1));
    return {(room.x - size.x) / 2, (room.y - size.y) / 2, size.x, size.y, turn};
}

Vec2 Window::ToScreen(Vec2 fraction) const {
    const Viewport viewport = CurrentViewport();
    const Vec2 pixel = Vec2(fraction.x, 1 - fraction.y) * Vec2(PixelSize());
    const Vec2 inside = (pixel - Vec2(viewport.x, viewport.y)) / Vec2(viewport.width, viewport.height);
    return (turn == ScreenTurn::None ? inside : Vec2(inside.y, 1 - inside.x)) * Screen::Size();
}

void Window::Draw(const DrawList& list) {
    if (SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
    renderer.Draw(list, CurrentViewport());
    SDL_GL_SwapWindow(window.get());
}

}  // namespace Engine
