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
#include "engine/device/system_dialog.h"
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
// Decoded pictures and sounds, and the bodies of answers, above this size get pages of their own, which go back to
// the system when freed. The allocator's own threshold would rise past them after the first was freed, and then every
// thread that decodes or downloads keeps what it has freed in an arena of its own.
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

namespace {

/// The player's language as the desktop has it, since the game's own setting lies among the files that did not move.
bool DesktopSpeaksSpanish() {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> preferred(SDL_GetPreferredLocales(), &SDL_free);
    return preferred && preferred->language && std::string_view(preferred->language) == "es";
}

/// What stops the move, and what the player can do about it, in plain words.
std::pair<std::string, std::string> Explain(const CarryOverError& problem) {
    const auto say = [](const char* english, const char* spanish) { return SystemDialog::Say(english, spanish); };
    const std::string from = problem.from.string();
    const std::string to = problem.to.parent_path().string();
    if (problem.code == std::errc::no_space_on_device) {
        return {Format(say("There is no space left on the disk of {0}.", "No queda espacio en el disco de {0}."), to),
                say("Free some space there, then start the game again.",
                    "Libera algo de espacio allí y vuelve a abrir el juego.")};
    }
    if (problem.code == std::errc::read_only_file_system) {
        return {say("A folder that the move must change is read-only.",
                    "Una carpeta que hay que cambiar es de solo lectura."),
                say("Make it writable again, then start the game again.",
                    "Haz que se pueda escribir en ella y vuelve a abrir el juego.")};
    }
    if (problem.code == std::errc::permission_denied || problem.code == std::errc::operation_not_permitted) {
        return {say("The game may not change a folder that the move needs.",
                    "El juego no tiene permiso para cambiar una carpeta que necesita."),
                say("Give yourself the right to write there, then start the game again.",
                    "Date permiso de escritura allí y vuelve a abrir el juego.")};
    }
    if (problem.code == std::errc::device_or_resource_busy) {
        return {Format(say("An older version of the game still runs on {0}.",
                           "Una versión anterior del juego sigue abierta en {0}."),
                       from),
                say("Quit it, then start the game again.", "Ciérrala y vuelve a abrir el juego.")};
    }
    return {Format(say("The system says: {0}.", "El sistema dice: {0}."), problem.code.message()),
            say("Start the game again once that is mended.", "Vuelve a abrir el juego cuando esté resuelto.")};
}

/// A small window of its own that tells why the player's files could not move, since a launch from the desktop's
/// menu shows no line on a terminal. It stays up until it is closed; without a display there is only the line.
void ShowCarryOverProblem(const CarryOverError& problem, const Options& options) {
    try {
        World world;
        world.RegisterScene("carry-over", [] {});
        Window window(options.size);
        window.FitScreen();
        WindowEvents events(window);
        world.LoadSceneNow("carry-over");
        SystemDialog::Style().speaksSpanish = Unowned([] { return DesktopSpeaksSpanish(); });
        bool closed = false;
        const auto close = Unowned([&closed] { closed = true; });
        const auto [reason, remedy] = Explain(problem);
        const auto dialog = SystemDialog::Open(
            SystemDialog::Say("Your files could not move", "Tus archivos no se pudieron mover"), close);
        dialog->AddMessage(reason);
        dialog->AddMessage(remedy);
        dialog->AddMessage(
            Format(SystemDialog::Say("Nothing is lost: your decks, videos and settings are still in {0}, "
                                     "and the next start tries again.",
                                     "No se ha perdido nada: tus mazos, vídeos y ajustes siguen en {0}, "
                                     "y el próximo inicio lo intentará de nuevo."),
                   problem.from.string()));
        dialog->AddButton(SystemDialog::Say("Close", "Cerrar"), SystemDialog::Emphasis::Main, close);
        FramePacer pacer;
        while (!closed && !world.IsQuitRequested() && !WasQuitSignalled()) {
            const float seconds = pacer.WaitForFrame();
            events.Pump();
            world.Step(seconds);
            window.Draw(Canvas::PaintScreen());
        }
    } catch (const std::exception& error) {
        Log::Warning("Can't show why the files could not move: {0}", error.what());
    }
}

}  // namespace

void GiveLargeBlocksPagesOfTheirOwn() {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): set once at start-up; a malloc beside it sees the old or the new threshold
    mallopt(M_MMAP_THRESHOLD, ownPagesFromBytes);
}

void RunInWindow(const Options& options, const std::function<void(World&)>& registerScenes) {
    CatchQuitSignals();
    GiveLargeBlocksPagesOfTheirOwn();
    try {
        CarryOverFormerDataFolder();
    } catch (const CarryOverError& problem) {
        ShowCarryOverProblem(problem, options);
        throw;
    }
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
