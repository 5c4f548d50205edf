#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/date_time.h"
#include "framework/norvane.h"

/// Files, folders and their addresses, from any thread. The "safe" operations turn an I/O error into their result and
/// log it only when asked to; denied access and an invalid path still throw.
namespace Norvane::IOUtils {

using Path = std::filesystem::path;

inline constexpr char ENGINE_DIRECTORY_SEPARATOR_CHAR = '/';
inline constexpr std::string_view ENGINE_DIRECTORY_SEPARATOR = "/";
inline constexpr std::string_view ALL_SUPPORTED_DIRECTORY_SEPARATOR_CHARS = "/\\";
inline constexpr std::array<std::string_view, 2> ALL_SUPPORTED_DIRECTORY_SEPARATORS = {"/", "\\"};

/// With every missing parent. Denied access is logged.
void CreateDirectory(const Path& path);
/// Leaves an empty folder.
void CleanDirectory(const Path& path);

std::optional<Bytes> SafeLoadFile(const Path& path, bool verboseLog = false);
bool SafeSaveFile(const Path& path, ByteView bytes, bool verboseLog = false);
bool SafeSaveFile(const Path& path, std::string_view text, bool verboseLog = false);
bool SafeSaveFile(const Path& path, const std::vector<std::string>& lines, bool verboseLog = false);
/// Also true when the folder holds no such file.
bool SafeFileDelete(const Path& path, bool verboseError = false);
bool SafeFileCopy(const Path& pathSource, const Path& pathDestination, bool overwrite = false,
                  bool verboseError = false);
/// The files directly in the folder whose names match; "*" stands for any characters and "?" for one.
std::vector<Path> SafeGetDirectoryFiles(const Path& path, std::string_view searchPattern = "*",
                                        bool verboseError = false);

/// In universal time. Where the file system keeps no creation time, that of the last write.
DateTime CreationTime(const Path& file);
/// The later of the last write and the creation, in universal time.
DateTime UpdateTime(const Path& file);
DateTime SafeGetFileUpdateTime(const Path& path, bool verboseError = false);
/// Oldest first.
void SortByUpdateTime(std::vector<Path>& paths, bool verboseError = false);
/// Deletes the oldest files beyond `maximum`.
void LimitFilesToLatest(std::vector<Path>& paths, int maximum, bool verboseError = false);

std::string CombineEnginePath(std::string_view a, std::string_view b);
bool HasPathOneOfExtensions(std::string_view path, const std::vector<std::string>& extensions);
std::vector<std::string> SplitPath(std::string_view path);
std::string TrimPath(std::string_view path);
/// The escaped reference that leads from a folder to a target; both are absolute paths or addresses.
std::string MakeRelativePath(std::string_view basePath, std::string_view absolutePath);
Path GetStreamingAssetsPath(const Path& relativePath);

std::string FormGetURL(std::string_view basePath, const std::vector<std::string>& keys,
                       const std::vector<std::string>& values);
/// Every byte but ASCII letters, digits and `alsoKept` becomes "%XX".
std::string PercentEncode(std::string_view text, std::string_view alsoKept);
/// Form-style, with blanks as "%20": some mail programs show a "+" as it stands.
inline std::string EscapeForMail(std::string_view text) { return PercentEncode(text, "-_.*"); }
/// Only blanks and tabs.
std::string EscapeForURL(std::string_view value);
std::string UnescapeFromURL(std::string_view value);
std::string GetURLForPath(std::string_view path);
std::string GetPathForURL(std::string_view path);

}  // namespace Norvane::IOUtils

/// Separators of local paths and of remote ones.
namespace Norvane::PathExtensions {

inline constexpr char localSeparator = std::filesystem::path::preferred_separator;
inline constexpr char remoteSeparator = '/';

std::string ConvertPath(std::string_view path, char separatorChar);
inline std::string ToLocalPath(std::string_view path) { return ConvertPath(path, localSeparator); }
inline std::string ToRemotePath(std::string_view path) { return ConvertPath(path, remoteSeparator); }
std::string ToAbsoluteRemotePath(std::string_view path);

std::string CombinePath(std::string_view path1, std::string_view path2, char separatorChar, bool convert = true);
inline std::string CombineLocalPath(std::string_view path1, std::string_view path2, bool convert = true) {
    return CombinePath(path1, path2, localSeparator, convert);
}
inline std::string CombineRemotePath(std::string_view path1, std::string_view path2, bool convert = true) {
    return CombinePath(path1, path2, remoteSeparator, convert);
}

}  // namespace Norvane::PathExtensions
