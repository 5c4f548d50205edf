#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

// These throw the I/O error, or the access-denied error, and may be called on any thread.
namespace Engine {

Bytes ReadFile(const std::filesystem::path& path);
std::string ReadTextFile(const std::filesystem::path& path);
/// Some editors begin a UTF-8 file with a mark that is no part of its text.
std::string_view WithoutByteOrderMark(std::string_view text);

/// The one way to write a file that is kept: under a temporary name, flushed, then renamed, so that a reader finds
/// either the old content or the new. The folder must exist.
void WriteFileAtomically(const std::filesystem::path& path, ByteView content);
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

/// Removes what writes cut short by a crash or a kill left under their temporary names anywhere below the folder, and
/// returns how many. A file of a process that still runs is left alone, since it may be being written.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder);

/// Whether a name from outside can stand for one entry of a folder: not empty, "." or "..", and without separator or
/// NUL.
bool IsPlainFileName(std::string_view name);

}  // namespace Engine
