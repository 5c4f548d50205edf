#include "engine/device/desktop.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>

#include "engine/base/application.h"
#include "engine/base/run_local.h"
#include "engine/device/desktop_portal.h"
#include "engine/device/picture_browser.h"
#include "engine/device/system_dialog.h"
#include "engine/media/web_cam_texture.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"

namespace Engine::Desktop {

const Setting<std::string> openerSetting("desktop.opener", "xdg-open");
const Setting<std::string> shareFolderSetting("desktop.share-folder");
const Setting<std::string> portalBusSetting("desktop.portal-bus");

namespace {

namespace fs = std::filesystem;
using enum SystemDialog::Emphasis;

const Setting<std::string> picturesFolderSetting("desktop.pictures-folder");
/// How long the desktop's file chooser may stay open before the game stops waiting for it.
const Setting<double> portalSecondsSetting("desktop.portal-seconds", 300);
constexpr auto Say = &SystemDialog::Say;
constexpr float previewCornerRadius = 32;  // pixels

struct Activity {
    Ref<PictureBrowser> browser;
    int portalQuestions = 0;  // unanswered
};

/// The end of a run stops the questions to the portal that are still waiting. It must come before the end of the run
/// waits for background work, so it is made only after a question's work has started: what is made later is reset
/// sooner.
struct PortalQuestions {
    PortalQuestions() = default;
    PortalQuestions(const PortalQuestions&) = delete;
    PortalQuestions& operator=(const PortalQuestions&) = delete;
    ~PortalQuestions() {
        for (const auto& stop : stops) *stop = true;
    }
    std::vector<std::shared_ptr<std::atomic<bool>>> stops;
};

/// Starts the opener for one address or folder at a time, and no more than one a second, however many links or
/// taps ask for them: of those that come while it must wait, only the newest is opened. An opener that runs for long
/// has become the program it opened (a browser that stays in front), and then holds the next back no longer; a few
/// of those at most may run at once.
class Openers final : public Object {
public:
    Openers() { World::Current().onFrameBegin += Bind(this, &Openers::StartWaiting); }

    void Open(std::string target) {
        if (waiting) ++passedOver;
        waiting = std::move(target);
        StartWaiting();
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto gap = std::chrono::seconds(1);
    static constexpr auto handOver = std::chrono::seconds(10);  // the longest an opener takes to hand an address on
    static constexpr std::size_t mostRunning = 3;

    struct Started {
        pid_t process;
        Clock::time_point at;
    };

    bool MustWait() {
        std::erase_if(running, [](const Started& opener) { return ::waitpid(opener.process, nullptr, WNOHANG) != 0; });
        const auto now = Clock::now();
        return running.size() >= mostRunning || (lastStart && now - *lastStart < gap) ||
               std::ranges::any_of(running, [now](const Started& opener) { return now - opener.at < handOver; });
    }

    void StartWaiting() {
        if (!waiting || MustWait()) return;
        std::string target = *std::exchange(waiting, std::nullopt);
        if (const int skipped = std::exchange(passedOver, 0)) {
            Log::Info("Opening {0}, the newest of {1} addresses that came at once", target, skipped + 1);
        } else {
            Log::Info("Opening " + target);
        }
        // The target is one argument of the opener; no shell ever sees it.
        std::string opener = openerSetting.Get();
        const std::array<char*, 3> arguments = {opener.data(), target.data(), nullptr};
        pid_t process = 0;
        if (const int code = ::posix_spawnp(&process, opener.c_str(), nullptr, nullptr, arguments.data(), environ)) {
            return Log::Error("Can't run '{0}': {1}", opener, std::generic_category().message(code));
        }
        lastStart = Clock::now();
        running.push_back({process, *lastStart});
    }

    std::optional<std::string> waiting;
    int passedOver = 0;  // since the last opener started
    std::vector<Started> running;
    std::optional<Clock::time_point> lastStart;
};

void RunOpener(std::string target) {
    if (openerSetting.Get().empty()) return Log::Info("Opening " + target);
    RunLocal<Openers>().Open(std::move(target));
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path HomeFolder() { return Application::UserFolder("HOME", "."); }

/// One of the player's own folders, which the desktop names in their language.
fs::path UserFolder(const std::string& key, std::string_view usualName) {
    std::ifstream file(Application::UserFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
    for (std::string line; std::getline(file, line);) {
        const auto pieces = Split(line, "\"");
        if (pieces.size() == 3 && pieces[0] == key + "=") return ReplaceAll(pieces[1], "$HOME", HomeFolder().string());
    }
    return HomeFolder() / usualName;
}

/// A folder as a person names it, by itself and where it lies; "Open folder" shows exactly where.
std::string FolderAsSaid(const fs::path& folder) {
    const fs::path clean = folder.lexically_normal();
    const fs::path name = clean.has_filename() ? clean.filename() : clean.parent_path().filename();
    const fs::path above = (clean.has_filename() ? clean : clean.parent_path()).parent_path().filename();
    return above.empty() ? name.string() : above.string() + " › " + name.string();
}

fs::path PicturesFolder() {
    const std::string named = Environment("XDG_PICTURES_DIR");
    return named.empty() ? UserFolder("XDG_PICTURES_DIR", "Pictures") : fs::path(named);
}

std::vector<fs::path> SearchPath(const char* variable, const char* fallback) {
    const char* given = std::getenv(variable);
    std::vector<fs::path> folders;
    for (const auto& folder : Split(given && *given ? given : fallback, ":", EmptyPieces::Drop)) {
        if (folder.starts_with('/')) folders.emplace_back(folder);
    }
    return folders;
}

/// The desktop files named for the key in the sections of an association file.
std::vector<std::string> DesktopFilesFor(const fs::path& file, std::string_view key,
                                         std::initializer_list<std::string_view> sections) {
    std::ifstream lines(file);
    std::vector<std::string> names;
    bool inSection = false;
    for (std::string line; std::getline(lines, line);) {
        line = Trim(line);
        if (line.starts_with('[')) {
            inSection = std::ranges::find(sections, std::string_view(line)) != sections.end();
            continue;
        }
        const auto equals = line.find('=');
        if (!inSection || equals == std::string::npos || Trim(line.substr(0, equals)) != key) continue;
        for (auto& name : Split(line.substr(equals + 1), ";", EmptyPieces::Drop)) names.push_back(Trim(name));
    }
    return names;
}

/// Follows the freedesktop.org rules for the default program of a type, as far as whether there is one.
bool HasProgramFor(const std::string& type) {
    std::vector<fs::path> applications = {Application::UserFolder("XDG_DATA_HOME", ".local/share") / "applications"};
    for (const auto& folder : SearchPath("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) {
        applications.push_back(folder / "applications");
    }
    std::vector<fs::path> lists = {Application::UserFolder("XDG_CONFIG_HOME", ".config") / "mimeapps.list"};
    for (const auto& folder : SearchPath("XDG_CONFIG_DIRS", "/etc/xdg")) lists.push_back(folder / "mimeapps.list");
    for (const auto& folder : applications) lists.push_back(folder / "mimeapps.list");

    std::vector<std::string> names;
    for (const auto& list : lists) {
        std::ranges::move(DesktopFilesFor(list, type, {"[Default Applications]", "[Added Associations]"}),
                          std::back_inserter(names));
    }
    for (const auto& folder : applications) {
        std::ranges::move(DesktopFilesFor(folder / "mimeinfo.cache", type, {"[MIME Cache]"}),
                          std::back_inserter(names));
    }
    // A name whose file is gone would leave the opener with nothing to run.
    return std::ranges::any_of(names, [&](const std::string& name) {
        return IsPlainFileName(name) && std::ranges::any_of(applications, [&](const fs::path& folder) {
                   std::error_code missing;
                   return fs::is_regular_file(folder / name, missing);
               });
    });
}

/// `name` as a file name that every file system takes: without the characters that one or another refuses or reads
/// as a separator, control characters and dots, at most 60 characters, and not one of the names that some systems
/// keep for devices.
std::string SafeFileStem(const std::string& name) {
    constexpr std::size_t longestName = 60;  // characters; at four bytes each it still fits a file name
    constexpr std::u32string_view refused = U"/\\:*?\"<>|.";
    std::u32string letters;
    for (const char32_t letter : ToUtf32(name)) {
        if (letter < 0x20 || letter == 0x7F || refused.find(letter) != std::u32string_view::npos) continue;
        letters += letter;
    }
    letters.resize(std::min(letters.size(), longestName));
    while (!letters.empty() && letters.back() == U' ') letters.pop_back();
    while (!letters.empty() && letters.front() == U' ') letters.erase(0, 1);
    std::string stem = ToUtf8(letters);
    std::string lower = stem;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool numbered = lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) &&
                          std::isdigit(static_cast<unsigned char>(lower[3]));
    if (numbered || lower == "con" || lower == "prn" || lower == "aux" || lower == "nul") stem += "_";
    return stem;
}

/// A name in the folder that nothing has yet.
fs::path FreePath(const fs::path& folder, const std::string& name, const fs::path& original) {
    const std::string own = SafeFileStem(name);
    const std::string stem = own.empty() ? SafeFileStem(original.stem().string()) : own;
    fs::path path = folder / (stem + original.extension().string());
    for (int number = 2; fs::exists(path); ++number) {
        path = folder / Format("{0} ({1}){2}", stem, number, original.extension().string());
    }
    return path;
}

void Inform(const std::string& title, const std::string& message, const Callback<>& onDone) {
    const auto dialog = SystemDialog::Open(title, onDone);
    dialog->AddMessage(message);
    dialog->AddButton("OK", Main, onDone);
}

std::optional<fs::path> SavePhoto(WebCamTexture& camera) {
    if (!camera.HasPicture()) return std::nullopt;
    constexpr int quality = 92;
    const fs::path path = Application::PersistentDataPath() / "photo.jpg";
    const auto save = [&] {
        WriteFileAtomically(path, EncodeJpeg({camera.Width(), camera.Height(), camera.Pixels()}, quality));
    };
    return Guarded(save, "taking a photo") ? std::optional(path) : std::nullopt;
}

/// Lets the shutter be pressed only once the camera has a picture.
struct Shutter final : Component {
    void Update() override { button->interactable = camera->HasPicture(); }
    Ref<Button> button;
    std::shared_ptr<WebCamTexture> camera;
};

void OpenOwnPicker(const PictureCallback& onPicked) {
    const Callback<> cancel = Unowned([onPicked] { onPicked(std::nullopt); });
    const auto dialog = SystemDialog::Open(Say("Choose a picture", "Elige una imagen"), cancel);
    const auto caption = dialog->AddMessage("");
    const auto browser = dialog->AddArea("Pictures", 680)->Add<PictureBrowser>();
    dialog->AddButton(Say("Cancel", "Cancelar"), Quiet, cancel);

    browser->caption = caption;
    browser->onChosen = Bind(dialog, [dialog, onPicked](const fs::path& file) {
        dialog->CloseWith(Unowned([onPicked, file] { onPicked(file); }));
    });
    std::error_code missing;
    const fs::path home = fs::canonical(HomeFolder(), missing);
    fs::path start = picturesFolderSetting.IsSet() ? fs::path(picturesFolderSetting.Get()) : PicturesFolder();
    start = fs::is_directory(start, missing) ? fs::canonical(start) : home;
    browser->top = PictureBrowser::IsInside(start, home) ? home : start;
    browser->Show(start);
    RunLocal<Activity>().browser = browser;
}

/// The bus of the desktop's portal; empty where there is none to ask.
std::string PortalBus() {
    const std::string bus = portalBusSetting.IsSet() ? portalBusSetting.Get() : Environment("DBUS_SESSION_BUS_ADDRESS");
    return bus == "none" ? "" : bus;
}

}  // namespace

void OpenUrl(const std::string& url) {
    for (const std::string_view scheme : {"https://", "http://", "mailto:", "market://"}) {
        if (ToLower(url).starts_with(scheme)) return RunOpener(url);
    }
    Log::Error("Refusing to open '{0}': it is no web or mail address.", url);
}

bool CanOpen(const std::string& url) {
    const std::string address = ToLower(url);
    for (const std::string_view scheme : {"https://", "http://", "mailto:"}) {
        if (address.starts_with(scheme)) return true;
    }
    const auto colon = address.find(':');
    return colon != std::string::npos && HasProgramFor("x-scheme-handler/" + address.substr(0, colon));
}

void Share(const fs::path& file, const std::string& name, Callback<> onDone) {
    const fs::path folder = shareFolderSetting.IsSet()
                                ? fs::absolute(shareFolderSetting.Get())
                                : UserFolder("XDG_VIDEOS_DIR", "Videos") / Application::productName;
    fs::path copy;
    try {
        fs::create_directories(folder);
        copy = FreePath(folder, name, file);
        // A film may be longer than any file that is read whole.
        CopyFileAtomically(file, copy);
    } catch (const std::exception& error) {
        Log::Error("Can't share {0}: {1}", file.string(), error.what());
        return Inform(Say("That didn't work", "No ha funcionado"),
                      Say("The video couldn't be saved to ", "No se pudo guardar el vídeo en ") + folder.string(),
                      onDone);
    }
    const auto dialog = SystemDialog::Open(Say("Ready to share!", "¡Listo para compartir!"), onDone);
    dialog->AddMessage(Say("Your video is in ", "Tu vídeo está en ") + FolderAsSaid(folder));
    dialog->AddButton(Say("Open folder", "Abrir carpeta"), Main, Unowned([folder, onDone] {
                          RunOpener(folder);
                          onDone();
                      }));
    dialog->AddButton(Say("Done", "Listo"), Quiet, onDone);
}

void PickPicture(PictureCallback onPicked) {
    const std::string bus = PortalBus();
    if (bus.empty()) return OpenOwnPicker(onPicked);
    const auto stop = std::make_shared<std::atomic<bool>>(false);
    const auto choice = std::make_shared<DesktopPortal::FileChoice>();
    const DesktopPortal::Limits limits{
        .answer = std::chrono::milliseconds(static_cast<std::int64_t>(portalSecondsSetting.Get() * 1000))};
    const std::string title = Say("Choose a picture", "Elige una imagen");
    ++RunLocal<Activity>().portalQuestions;
    MainThread::RunInBackground([=] { *choice = DesktopPortal::ChoosePicture(bus, title, limits, *stop); },
                                [=] {
                                    --RunLocal<Activity>().portalQuestions;
                                    using enum DesktopPortal::FileChoice::Outcome;
                                    switch (choice->outcome) {
                                        case Chosen: return onPicked(choice->file);
                                        case Cancelled: return onPicked(std::nullopt);
                                        case Unavailable: return OpenOwnPicker(onPicked);
                                    }
                                });
    RunLocal<PortalQuestions>().stops.push_back(stop);
}

bool IsPickingPicture() {
    const auto& activity = RunLocal<Activity>();
    return activity.portalQuestions > 0 || (activity.browser && activity.browser->IsActiveAndEnabled());
}

void TakePhoto(PictureCallback onTaken) {
    const Callback<> cancel = Unowned([onTaken] { onTaken(std::nullopt); });
    const auto devices = WebCamTexture::Devices();
    if (devices.empty()) {
        return Inform(
            Say("No camera", "Sin cámara"),
            Say("Connect a camera, or choose one of your pictures.", "Conecta una cámara o elige una de tus imágenes."),
            cancel);
    }
    const auto camera = std::make_shared<WebCamTexture>(devices.front().name);
    camera->Play();

    const auto dialog = SystemDialog::Open(Say("Smile!", "¡Sonríe!"), cancel);
    const auto preview = dialog->AddArea("Preview", 620)->Add<RawImage>();
    preview->texture = camera;
    preview->cropToFill = true;
    preview->cornerRadius = previewCornerRadius;
    preview->Owner()->SetLocalScale({-1, 1, 1});  // people expect a mirror
    const auto shutter = dialog->Owner()->Add<Shutter>();
    shutter->camera = camera;
    shutter->button = dialog->AddButton(Say("Take photo", "Hacer foto"), Main, Unowned([camera, onTaken] {
                                            const auto photo = SavePhoto(*camera);
                                            camera->Stop();
                                            onTaken(photo);
                                        }));
    dialog->AddButton(Say("Cancel", "Cancelar"), Quiet, cancel);
}

}  // namespace Engine::Desktop
