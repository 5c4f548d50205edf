#include "engine/base/application.h"

#include <cstdlib>

namespace Engine::Application {

const Setting<std::string> dataDirSetting("data-dir");

std::filesystem::path UserFolder(const char* variable, std::string_view belowHome) {
    if (const char* folder = std::getenv(variable); folder && *folder == '/') return folder;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / belowHome;
}

std::filesystem::path PersistentDataPath() {
    const std::string given = dataDirSetting.Get();
    return std::filesystem::absolute(given.empty() ? UsualDataPath() : std::filesystem::path(given));
}

std::filesystem::path UsualDataPath() { return UserFolder("XDG_DATA_HOME", ".local/share") / identifier; }

std::filesystem::path FormerDataPath() { return UserFolder("XDG_DATA_HOME", ".local/share") / "brisko"; }

std::filesystem::path PackagedAssetsPath() {
    static const auto path =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/brisko";
    return path;
}

}  // namespace Engine::Application
