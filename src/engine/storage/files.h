#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

// These throw the I/O error, or the access-denied error, and may be called on any thread.
namespace Engine {

/// Far more than any file that the game writes or ships (the largest, a font, has some 11 MB), and little enough to
/// hold in memory.
inline constexpr std::uintmax_t longestFile = 64 << 20;  // bytes

/// Reads only a regular file of at most `longest` bytes. Anything else in its place (a FIFO, a device, a folder, a
/// larger file) is refused at once, as an unreadable file is, and never waited for.
Bytes ReadFile(const std::filesystem::path& path, std::uintmax_t longest = longestFile);
std::string ReadTextFile(const std::filesystem::path& path, std::uintmax_t longest = longestFile);
/// Some editors begin a UTF-8 file with a mark that is no part of its text.
std::string_view WithoutByteOrderMark(std::string_view text);

/// The one way to write a file that is kept: under a temporary name, flushed, then renamed, so that a reader finds
/// either the old content or the new. The folder must exist.
void WriteFileAtomically(const std::filesystem::path& path, ByteView content);
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

/// Copies a regular file of any length block by block, so that the copy is whole or absent as with a write.
void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

using OpenFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
/// Opens a regular file for appending, making it if there is none; anything else in its place is refused at once.
OpenFile OpenForAppending(const std::filesystem::path& path);

/// Moves a damaged file out of the way, to "NAME.damaged" (or "NAME.damaged2" and so on), where it stays for whoever
/// wants to look; the place where it went, or nothing when it could not be moved.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

/// How many folders deep the game keeps files below its data folder, with room to spare: the sounds of a deck lie three
/// deep.
inline constexpr int deepestKeptFolder = 5;

/// Removes what writes cut short by a crash or a kill left under their temporary names in the folder and the folders
/// below it, down to `deepestKeptFolder`, and returns how many. A file of a process that still runs is left alone,
/// since it may be being written; links to folders are not followed.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder);

/// Whether a name from outside can stand for one entry of a folder: not empty, "." or "..", and without separator or
/// NUL.
bool IsPlainFileName(std::string_view name);

}  // namespace Engine
