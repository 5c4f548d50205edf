#pragma once

#include <filesystem>
#include <string_view>

#include "engine/base/setting.h"

/// What the program is and where its files are.
namespace Engine::Application {

inline constexpr std::string_view productName = "Brisko";
inline constexpr std::string_view identifier = "com.norvane.brisko";
inline constexpr std::string_view version = "1.0.0";

#ifdef DEBUG
inline constexpr bool isDevelopmentBuild = true;
#else
inline constexpr bool isDevelopmentBuild = false;
#endif

extern const Setting<std::string> dataDirSetting;

/// The folder of everything the program keeps between runs: the one that `dataDirSetting` names, else the usual one.
std::filesystem::path PersistentDataPath();
/// $XDG_DATA_HOME/com.norvane.brisko. It is named after the identifier, since an install into ~/.local puts the
/// program's own files into $XDG_DATA_HOME/brisko.
std::filesystem::path UsualDataPath();
/// $XDG_DATA_HOME/brisko, where earlier versions kept the player's files.
std::filesystem::path FormerDataPath();
/// The packaged assets: share/brisko beside the folder of the running program.
std::filesystem::path PackagedAssetsPath();
/// The folder that an XDG variable names, or else `belowHome` in the user's home.
std::filesystem::path UserFolder(const char* variable, std::string_view belowHome);

}  // namespace Engine::Application
