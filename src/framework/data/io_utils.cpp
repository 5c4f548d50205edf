/*
 * Does file work that turns plain I/O failures into a result and, if wanted, a log line, and
 * builds paths and addresses as text. The Safe functions run inside Attempt, which returns an I/O
 * error as a value and throws others, such as access denied, so their callers still have to expect
 * those. Limiting a list of files builds on the update times and on SafeFileDelete.
 * MakeRelativePath and FormGetURL both escape through PercentEncode.
 */
#include "framework/data/io_utils.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace Norvane::IOUtils {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view schemeEnd = "://";
constexpr int nanosecondsPerTick = 1'000'000'000 / TimeSpan::ticksPerSecond;

Error ToError(const fs::filesystem_error& error) {
    // Both refusals count as access denied; other failures, a missing file included, are I/O
    // errors. Attempt sorts by this kind.
    const bool denied =
        error.code() == std::errc::permission_denied || error.code() == std::errc::operation_not_permitted;
    return {denied ? ErrorKind::AccessDenied : ErrorKind::Io, error.what()};
}

/// Runs work on a path. Gives the I/O error that ended it, and lets any other pass.
std::optional<Error> Attempt(const Path& path, const auto& work) {
    // System calls take the path as a C string, which would end at an embedded zero and name
    // another file.
    if (path.empty() || path.native().find('\0') != std::string::npos)
        throw Error::InvalidArgument("Invalid path.", "path");
    std::optional<Error> failure;
    try {
        work();
    } catch (const fs::filesystem_error& error) {
        failure = ToError(error);
    } catch (const Error& error) {
        failure = error;
    }
    if (failure && failure->Kind() != ErrorKind::Io) throw Error(*failure);
    return failure;
}

std::string Describe(const Error& error) { return DescribeException(std::make_exception_ptr(error)); }

void LogAsException(const std::optional<Error>& failure, bool verbose) {
    if (failure && verbose) Log::Exception(std::make_exception_ptr(*failure));
}

struct FileTimes {
    DateTime written;
    DateTime created;
};

FileTimes TimesOf(const Path& file) {
    struct statx status = {};
    if (::statx(AT_FDCWD, file.c_str(), 0, STATX_MTIME | STATX_BTIME, &status) != 0)
        throw ToError({"Can't read the times of a file", file, {errno, std::generic_category()}});
    const auto convert = [](statx_timestamp time) {
        return DateTime::UnixEpoch() + TimeSpan::FromSeconds(static_cast<double>(time.tv_sec)) +
               TimeSpan{time.tv_nsec / nanosecondsPerTick};
    };
    // A file system need not record creation times. The mask tells whether one came back; if not,
    // the time of the last write takes its place.
    return {convert(status.stx_mtime), convert(status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_mtime)};
}

}  // namespace

std::string PercentEncode(std::string_view text, std::string_view alsoKept) {
    std::string encoded;
    for (const char character : text) {
        // std::isalnum is undefined for negative values, and the bound below keeps it to ASCII
        // whatever the locale. Text goes byte by byte, so "é" in UTF-8 becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(character);
        const bool isKept = (byte < 0x80 && std::isalnum(byte)) || alsoKept.find(character) != std::string_view::npos;
        encoded += isKept ? std::string(1, character) : Format("%{0:02X}", byte);
    }
    return encoded;
}

namespace {

// Spaces are kept through the encoding and turned into plus signs last, when a real plus is
// already "%2B": "a b+c" gives "a+b%2Bc".
std::string EscapeQueryComponent(std::string_view text) { return ReplaceAll(PercentEncode(text, "-._~ "), " ", "+"); }

struct Address {
    std::string origin;  // scheme and host
    Path path;
};

Address ParseAddress(std::string_view text) {
    // The percent sign is kept, so that what is already escaped is not escaped again.
    const std::string plain = PercentEncode(PathExtensions::ToRemotePath(text), "-._~:/?#[]@!$&'()*+,;=%");
    if (plain.starts_with('/')) return {"file://", Path(plain).lexically_normal()};
    const auto host = plain.find(schemeEnd);
    if (host == std::string::npos) throw Error(ErrorKind::Format, Format("'{0}' is not an absolute address.", text));
    // The search starts behind "://", so that its slashes don't count. Without a path, npos is cut
    // to the length and the rest is empty.
    const auto path = std::min(plain.find('/', host + schemeEnd.size()), plain.size());
    return {ToLower(plain.substr(0, path)), (Path("/") / plain.substr(path)).lexically_normal()};
}

}  // namespace

// Unlike the Safe functions this throws I/O errors, while a refusal is logged and goes no further.
void CreateDirectory(const Path& path) {
    try {
        const auto failure = Attempt(path, [&] { fs::create_directories(PathExtensions::ToLocalPath(path.native())); });
        if (failure) throw Error(*failure);
    } catch (const Error& error) {
        if (error.Kind() != ErrorKind::AccessDenied) throw;
        Log::Exception();
    }
}

void CleanDirectory(const Path& path) {
    // Both returned errors are dropped: when removing fails for an I/O reason, the folder is still
    // made. A refusal throws out of the first step, before the second is reached.
    Attempt(path, [&] {
        if (fs::is_directory(path)) fs::remove_all(path);
    });
    Attempt(path, [&] { CreateDirectory(path); });
}

std::optional<Bytes> SafeLoadFile(const Path& path, bool verboseLog) {
    std::optional<Bytes> content;
    const auto failure = Attempt(path, [&] { content = ReadFile(path); });
    if (failure && verboseLog)
        Log::Error("File '{0}' read fail with exception: {1}", path.string(), Describe(*failure));
    return content;
}

bool SafeSaveFile(const Path& path, ByteView bytes, bool verboseLog) {
    const auto failure = Attempt(path, [&] { WriteFileAtomically(path, bytes); });
    if (failure && verboseLog)
        Log::Error("File '{0}' write fail with exception: {1}", path.string(), Describe(*failure));
    return !failure;
}

bool SafeSaveFile(const Path& path, std::string_view text, bool verboseLog) {
    return SafeSaveFile(path, AsBytes(text), verboseLog);
}

bool SafeSaveFile(const Path& path, const std::vector<std::string>& lines, bool verboseLog) {
    // The last line gets a line break too: "a" and "b" make "a\nb\n". No lines make an empty file,
    // not one blank line.
    return SafeSaveFile(path, lines.empty() ? "" : Join(lines, "\n") + "\n", verboseLog);
}

bool SafeFileDelete(const Path& path, bool verboseError) {
    const auto failure = Attempt(path, [&] {
        // A bare file name has no parent until it is made absolute. A missing folder is a failure,
        // but a missing file is not: fs::remove just returns false for it, and the result here is
        // still true.
        if (!fs::is_directory(fs::absolute(path).parent_path()))
            throw Error(ErrorKind::Io, "The folder does not exist.");
        // fs::remove would take away an empty folder. Attempt throws this kind of error on, so the
        // caller does not get a false.
        if (fs::is_directory(path)) throw Error(ErrorKind::AccessDenied, Format("'{0}' is a folder.", path.string()));
        fs::remove(path);
    });
    if (failure && verboseError)
        Log::Error("Removing file '{0}' fail with exception: {1}", path.string(), Describe(*failure));
    return !failure;
}

bool SafeFileCopy(const Path& pathSource, const Path& pathDestination, bool overwrite, bool verboseError) {
    const auto failure = Attempt(pathSource, [&] {
        fs::copy_file(pathSource, pathDestination,
                      overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
    });
    if (failure && verboseError) {
        Log::Error("File copy from '{0}' to '{1}' fail with exception: {2}", pathSource.string(),
                   pathDestination.string(), failure->Message());
    }
    return !failure;
}

std::vector<Path> SafeGetDirectoryFiles(const Path& path, std::string_view searchPattern, bool verboseError) {
    // To fnmatch a bracket opens a set of characters, while "[[]" matches the bracket itself, so
    // "a[1]*" finds "a[1].txt". The star and the question mark stay special.
    const std::string pattern = ReplaceAll(searchPattern, "[", "[[]");
    std::vector<Path> files;
    const auto failure = Attempt(path, [&] {
        for (const auto& entry : fs::directory_iterator(path)) {
            if (!entry.is_directory() && ::fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_NOESCAPE) == 0)
                files.push_back(entry.path());
        }
    });
    LogAsException(failure, verboseError);
    // An error halfway leaves part of the listing, which is dropped.
    if (failure) files.clear();
    return files;
}

DateTime CreationTime(const Path& file) { return TimesOf(file).created; }

DateTime UpdateTime(const Path& file) {
    const FileTimes times = TimesOf(file);
    // A copied file can carry a write time older than its creation, so the later of the two
    // counts.
    return std::max(times.written, times.created);
}

DateTime SafeGetFileUpdateTime(const Path& path, bool verboseError) {
    // The earliest time stays in place on an I/O failure, so SortByUpdateTime puts such a file
    // first.
    DateTime time = DateTime::Min();
    LogAsException(Attempt(path, [&] { time = UpdateTime(path); }), verboseError);
    return time;
}

void SortByUpdateTime(std::vector<Path>& paths, bool verboseError) {
    if (paths.size() < 2) return;
    std::map<Path, DateTime> times;
    // Times are read once, before the sort: a file written meanwhile would change its place
    // between comparisons, and std::ranges::sort needs a consistent order.
    for (const Path& path : paths) times[path] = SafeGetFileUpdateTime(path, verboseError);
    std::ranges::sort(paths, {}, [&](const Path& path) { return times.at(path); });
}

void LimitFilesToLatest(std::vector<Path>& paths, int maximum, bool verboseError) {
    if (maximum <= 0) throw Error::ArgumentOutOfRange("maximum", "must be bigger than 0");
    if (std::ssize(paths) <= maximum) return;
    SortByUpdateTime(paths);
    // The oldest come first after the sort: of five paths with a maximum of 2, the first three are
    // deleted. The list itself keeps all its paths.
    for (const Path& path : std::span(paths).first(paths.size() - maximum)) SafeFileDelete(path, verboseError);
}

std::string CombineEnginePath(std::string_view a, std::string_view b) {
    const bool needsSeparator = !a.empty() && !b.empty() && !a.ends_with(ENGINE_DIRECTORY_SEPARATOR) &&
                                !b.starts_with(ENGINE_DIRECTORY_SEPARATOR);
    return Format("{0}{1}{2}", a, needsSeparator ? ENGINE_DIRECTORY_SEPARATOR : "", b);
}

bool HasPathOneOfExtensions(std::string_view path, const std::vector<std::string>& extensions) {
    const std::string upper = ToUpper(path);
    return std::ranges::any_of(extensions,
                               [&](const std::string& extension) { return upper.ends_with(ToUpper(extension)); });
}

std::vector<std::string> SplitPath(std::string_view path) {
    return Split(path, ALL_SUPPORTED_DIRECTORY_SEPARATOR_CHARS, EmptyPieces::Drop);
}

std::string TrimPath(std::string_view path) {
    // With nothing but separators find_last_not_of gives npos, and adding 1 wraps it to 0, which
    // leaves an empty path. That case must return before find_first_not_of, whose npos would make
    // substr throw.
    path = path.substr(0, path.find_last_not_of(ALL_SUPPORTED_DIRECTORY_SEPARATOR_CHARS) + 1);
    return path.empty() ? ""
                        : std::string(path.substr(path.find_first_not_of(ALL_SUPPORTED_DIRECTORY_SEPARATOR_CHARS)));
}

std::string MakeRelativePath(std::string_view basePath, std::string_view absolutePath) {
    const Address base = ParseAddress(basePath);
    const Address target = ParseAddress(absolutePath);
    if (base.origin != target.origin) return target.origin + target.path.string();
    // The base counts as a folder in full, while the target's last part is its file name. From
    // "/a/b" to "/a/c/d.txt" the lists part at b and c: one "../", then "c/" and "d.txt" give
    // "../c/d.txt". The result stays percent-encoded.
    const auto from = SplitPath(base.path.native());
    const auto to = SplitPath(target.path.parent_path().native());
    const auto [up, down] = std::ranges::mismatch(from, to);
    std::string relative;
    for (auto folder = up; folder != from.end(); ++folder) relative += "../";
    for (auto folder = down; folder != to.end(); ++folder) relative += *folder + "/";
    return relative + target.path.filename().string();
}

Path GetStreamingAssetsPath(const Path& relativePath) { return Application::PackagedAssetsPath() / relativePath; }

std::string FormGetURL(std::string_view basePath, const std::vector<std::string>& keys,
                       const std::vector<std::string>& values) {
    if (keys.size() != values.size())
        throw Error::InvalidArgument("Keys and values arrays must have this same length.");
    std::string url(basePath);
    for (std::size_t i = 0; i < keys.size(); ++i)
        url += Format("{0}{1}={2}", i == 0 ? '?' : '&', EscapeQueryComponent(keys[i]), EscapeQueryComponent(values[i]));
    return url;
}

// Just the space and the tab are escaped; other characters, the percent sign among them, pass
// unchanged.
std::string EscapeForURL(std::string_view value) { return ReplaceAll(ReplaceAll(value, " ", "%20"), "\t", "%09"); }
std::string UnescapeFromURL(std::string_view value) { return ReplaceAll(ReplaceAll(value, "%20", " "), "%09", "\t"); }

std::string GetURLForPath(std::string_view path) {
    // NOLINTNEXTLINE(readability-suspicious-call-argument): the path is the text searched, as it should be
    return Contains(path, schemeEnd) ? std::string(path) : "file://" + EscapeForURL(path);
}

std::string GetPathForURL(std::string_view path) {
    const auto end = path.find(schemeEnd);
    return end == std::string_view::npos ? std::string(path) : UnescapeFromURL(path.substr(end + schemeEnd.size()));
}

}  // namespace Norvane::IOUtils

namespace Norvane::PathExtensions {

std::string ConvertPath(std::string_view path, char separatorChar) {
    std::string converted(path);
    std::ranges::replace_if(
        converted, [](char character) { return character == '/' || character == '\\'; }, separatorChar);
    return converted;
}

std::string ToAbsoluteRemotePath(std::string_view path) { return CombineRemotePath("", path); }

std::string CombinePath(std::string_view path1, std::string_view path2, char separatorChar, bool convert) {
    // The recursion goes one deep, as the inner call does not convert. It reads views of temporary
    // texts, which live until it has built its result.
    if (convert)
        return CombinePath(ConvertPath(path1, separatorChar), ConvertPath(path2, separatorChar), separatorChar, false);
    // One separator is dropped from each side and one put between: with '/', "a/" and "/b" make
    // "a/b", and an empty first part with "b" makes "/b".
    if (path1.ends_with(separatorChar)) path1.remove_suffix(1);
    if (path2.starts_with(separatorChar)) path2.remove_prefix(1);
    return Format("{0}{1}{2}", path1, separatorChar, path2);
}

}  // namespace Norvane::PathExtensions
