#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/base/error.h"

namespace Engine {

/// Why the player's files could not move: the system's error, and the old and new folders, for a window that tells
/// the player in words.
class CarryOverError final : public Error {
public:
    CarryOverError(std::error_code code, std::filesystem::path from, std::filesystem::path to, std::string message)
        : Error(ErrorKind::Io, std::move(message)), code(code), from(std::move(from)), to(std::move(to)) {}

    std::error_code code;  // `std::errc::device_or_resource_busy` while an older game runs on the old folder
    std::filesystem::path from;
    std::filesystem::path to;
};

/// Earlier versions kept the player's files in $XDG_DATA_HOME/brisko, which is also where an install into ~/.local
/// puts the program's own files. The first launch that uses the usual data folder while it does not exist yet moves
/// them there: every file and folder of that old one that is not listed in an install's ".manifest", whole and at the
/// same place. They gather in a hidden folder beside it, which takes the data folder's name only once all are in, so
/// that a launch cut short goes on where it stopped and nothing is ever in two minds. Without a former folder, or with
/// nothing of the player's in it, it writes nothing. Throws `CarryOverError` when a game still runs on the former
/// folder or a file can't be moved; what has moved by then stays in the hidden folder for the next launch.
void CarryOverFormerDataFolder();

/// What the move into `dataFolder` did, in a line, for the game's own log once that has started; the line is kept in
/// the folder until it is taken, so that a launch cut short before its log could tell of it leaves it to the next.
std::optional<std::string> TakeCarryOverReport(const std::filesystem::path& dataFolder);

}  // namespace Engine
