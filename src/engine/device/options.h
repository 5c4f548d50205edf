#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace Engine {

/// An option that one program has beside the game's. A name without dashes is an argument, required unless
/// `optional`.
struct ExtraOption {
    std::string name;
    std::string help;
    bool takesValue = true;
    bool optional = false;
};

/// What a launch was asked for, apart from what has gone into the `Settings`.
struct Options {
    std::string link;
    std::string scene;
    std::optional<glm::ivec2> size;
    std::map<std::string, std::string> extras;  // those that were given, by name
};

/// The first line of the help.
inline constexpr const char* defaultDescription = "A party word-guessing game.";

/// Which of the game's options a program takes beside its own: all of them, or, for a tool that plays nothing, only
/// the settings file and the certificate to trust.
enum class GameOptions { All, SettingsOnly };

/// Reads the settings file and then the command line into the `Settings`. Gives nothing after printing the help or
/// the version, and throws the invalid-argument error for a bad option or setting.
std::optional<Options> ReadOptions(const std::vector<std::string>& commandLine,
                                   const std::vector<ExtraOption>& extras = {},
                                   const std::string& description = defaultDescription,
                                   GameOptions taken = GameOptions::All);

/// The frame of a `main`: reads the options and runs `program` with them. What is thrown becomes one line on the
/// error stream and the exit code: 2 for a bad option or setting, else 1.
int RunProgram(int argc, char** argv, const std::vector<ExtraOption>& extras,
               const std::function<int(const Options&)>& program, const std::string& description = defaultDescription,
               GameOptions taken = GameOptions::All);

}  // namespace Engine
