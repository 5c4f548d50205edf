#include "engine/device/main_loop.h"

#include <SDL.h>
#include <malloc.h>

#include <csignal>
#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/base/application.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/base/trace.h"
#include "engine/device/data_folder.h"
#include "engine/device/device.h"
#include "engine/device/single_instance.h"
#include "engine/device/tilt.h"
#include "engine/device/window.h"
#include "engine/device/window_events.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

const Setting<bool> accelerometerSetting("device.accelerometer", true);
const Setting<bool> keepAwakeSetting("device.keep-awake");

constexpr int framesPerSensorReading = 2;  // a reading can take milliseconds
// Nobody follows two links within a frame, so of a burst only the newest counts; what a frame does not read waits
// in the socket, whose queue the system bounds, so a flood of links costs a frame no more than this.
constexpr int mostLinksPerFrame = 64;
// Decoded pictures and sounds above this size get pages of their own, which go back to the system when freed. The
// allocator's own threshold would rise past them after the first was freed, and then every thread that decodes
// keeps what it has freed in an arena of its own.
constexpr int ownPagesFromBytes = 512 * 1024;

volatile std::sig_atomic_t quitSignalled = 0;

void GrantWishes(Window& window) {
    const Device::Wishes& wishes = Device::Wants();
    window.SetLandscape(wishes.contentIsSideways && !Device::HasAccelerometer());
    const bool stayAwake = keepAwakeSetting.IsSet() ? keepAwakeSetting.Get() : wishes.keepScreenAwake;
    stayAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace

float FramePacer::WaitForFrame() {
    const auto period = Clock::duration(std::chrono::seconds(1)) / std::max(Device::Wants().targetFrameRate, 1);
    due = std::max(due + period, Clock::now() - period);  // a late frame is not made up for
    std::this_thread::sleep_until(due);
    const auto now = Clock::now();
    return std::chrono::duration<float>(now - std::exchange(last, now)).count();
}

void CatchQuitSignals() {
    struct sigaction action = {};
    action.sa_handler = [](int /*signal*/) { quitSignalled = 1; };
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
    for (const int signal : {SIGINT, SIGTERM}) ::sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

bool WasQuitSignalled() { return quitSignalled != 0; }

bool DeliverLinks(const SingleInstance& instance) {
    bool called = false;
    std::optional<std::string> newest;
    for (int read = 0; read < mostLinksPerFrame; ++read) {
        auto link = instance.Receive();
        if (!link) break;
        called = true;
        if (!link->empty()) newest = std::move(link);
    }
    if (newest) Guarded([&] { Device::Attached().onLink(*newest); }, "a link");
    return called;
}

void RequireScene(const World& world, const Options& options) {
    if (world.HasScene(options.scene)) return;
    throw Error::InvalidArgument(Format("--scene: there is no scene '{0}'", options.scene));
}

void RunInWindow(const Options& options, const std::function<void(World&)>& registerScenes) {
    CatchQuitSignals();
    // NOLINTNEXTLINE(concurrency-mt-unsafe): set once at start-up; a malloc beside it sees the old or the new threshold
    mallopt(M_MMAP_THRESHOLD, ownPagesFromBytes);
    CarryOverFormerDataFolder();
    // The world ends first: it has saved everything before the window closes and the folder is free for another launch.
    const SingleInstance instance(Application::PersistentDataPath(), options.link);
    if (!instance.IsFirst()) return;
    std::optional<Window> window;
    World world;
    registerScenes(world);
    RequireScene(world, options);

    window.emplace(options.size).FitScreen();
    WindowEvents events(*window);
    const auto accelerometer = accelerometerSetting.Get() ? Accelerometer::Find() : nullptr;
    Device::Attached().accelerometer = accelerometer != nullptr;
    Device::Attached().launchLink = options.link;
    AudioOutput::Current().OpenSpeakers();
    world.LoadSceneNow(options.scene);

    TiltKeys tiltKeys;
    FramePacer pacer;
    const bool tracing = Trace::IsOn();
    while (!world.IsQuitRequested() && !WasQuitSignalled()) {
        const float seconds = pacer.WaitForFrame();
        const double start = tracing ? Trace::Now() : 0;
        events.Pump();
        if (DeliverLinks(instance)) window->Raise();
        if (accelerometer && Time::FrameCount() % framesPerSensorReading == 0) accelerometer->Poll();
        world.Step(seconds);
        tiltKeys.Update();
        GrantWishes(*window);
        const double drawing = tracing ? Trace::Now() : 0;
        Guarded([&window] { window->Draw(Canvas::PaintScreen()); }, "drawing");
        // When it began, the game's own work and the drawing, in milliseconds.
        if (tracing) {
            Trace::MarkAt(start, "frame",
                          Format("{0} {1:.3f} {2:.3f}", Time::FrameCount(), (drawing - start) * 1000,
                                 (Trace::Now() - drawing) * 1000));
        }
    }
}

}  // namespace Engine
