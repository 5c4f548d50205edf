/*
 * Reads, appends, copies and replaces files so that a failure shows as an error and not as half a
 * file. Reading and appending go through `OpenRegular`, which inspects what it has opened. Writing
 * and copying fill a temporary file beside the target, flush it and rename it over the target. The
 * temporary name carries the writer's process number, by which `RemoveLeftoverTemporaries` later
 * tells abandoned files from those in use.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill is the system's, not the C library's
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <limits>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

using File = OpenFile;

// The result is empty when opening fails, and callers must test it while `errno` still holds the
// cause.
File Open(const std::filesystem::path& path, const char* mode) {
    return {std::fopen(path.c_str(), mode), &std::fclose};
}

Error FileError(std::string_view verb, const std::filesystem::path& path, int code) {
    const bool denied = code == EACCES || code == EPERM || code == EROFS;
    return {denied ? ErrorKind::AccessDenied : ErrorKind::Io,
            Format("Can't {0} '{1}': {2}", verb, path.string(), std::generic_category().message(code))};
}

/// Opening does not wait for the other end of a FIFO or for a device; what is opened is then refused unless it is a
/// regular file of at most `longest` bytes.
File OpenRegular(const std::filesystem::path& path, int flags, const char* mode, std::string_view verb,
                 std::uintmax_t longest = std::numeric_limits<std::uintmax_t>::max()) {
    constexpr mode_t readAndWriteForAll = 0666;  // as the umask allows
    // The close-on-exec flag keeps the descriptor out of programs started later, and `O_NOCTTY`
    // keeps a terminal from becoming the controlling one.
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, readAndWriteForAll);
    if (descriptor < 0) throw FileError(verb, path, errno);
    struct stat status = {};
    std::string refusal;
    // Asks about the open descriptor, not the path, so the answer is about the very file that will
    // be used even if the name is replaced meanwhile.
    if (::fstat(descriptor, &status) != 0) {
        refusal = std::generic_category().message(errno);
    } else if (!S_ISREG(status.st_mode)) {
        refusal = "it is no regular file";
    } else if (static_cast<std::uintmax_t>(status.st_size) > longest) {
        refusal = Format("it has {0} bytes, more than the {1} that it may have", status.st_size, longest);
    }
    // On success the stream owns the descriptor. Otherwise nothing does, so it is closed by hand
    // below, after `errno` has been read, because closing may change it.
    File file(refusal.empty() ? ::fdopen(descriptor, mode) : nullptr, &std::fclose);
    if (file) return file;
    if (refusal.empty()) refusal = std::generic_category().message(errno);
    ::close(descriptor);
    throw Error(ErrorKind::Io, Format("Can't {0} '{1}': {2}", verb, path.string(), refusal));
}

constexpr std::string_view temporaryExtension = ".tmp";

std::filesystem::path TemporaryNameFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> serial = 0;
    // It lies in the target's folder because a rename cannot cross file systems. The process
    // number separates processes and the serial separates calls within one: ".4711-0.tmp", then
    // ".4711-1.tmp".
    return path.parent_path() / Format(".{0}-{1}{2}", ::getpid(), serial++, temporaryExtension);
}

/// The process that wrote a temporary file, if the name is one of ours: ".PID-SERIAL.tmp".
std::optional<pid_t> WriterOf(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(temporaryExtension)) return std::nullopt;
    // ".4711-12.tmp" leaves "4711-12". For the bare name ".tmp" the count wraps round to the
    // largest value and leaves "tmp", which is refused for lack of a dash.
    name = name.substr(1, name.size() - 1 - temporaryExtension.size());
    const auto dash = name.find('-');
    if (dash == std::string_view::npos || dash + 1 == name.size()) return std::nullopt;
    pid_t writer = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, writer);
    // The digits must reach right up to the dash, so "12a-3" is refused. Zero must not get through
    // either, since `kill` would take it for the caller's own process group.
    if (error != std::errc() || end != name.data() + dash || writer <= 0) return std::nullopt;
    const bool serialIsNumber = name.substr(dash + 1).find_first_not_of("0123456789") == std::string_view::npos;
    return serialIsNumber ? std::optional(writer) : std::nullopt;
}

// Signal 0 sends nothing and only tests whether the process exists. `EPERM` means that it does,
// but belongs to someone else.
bool IsRunning(pid_t process) { return ::kill(process, 0) == 0 || errno == EPERM; }

bool WriteAndFlush(const File& file, ByteView content) {
    // Empty content skips `fwrite`, which returns 0 for a size of 0 and would look like a failure.
    // `fflush` hands the data to the system and `fdatasync` to the disk; both must succeed before
    // the caller renames.
    return file && (content.empty() || std::fwrite(content.data(), content.size(), 1, file.get()) == 1) &&
           std::fflush(file.get()) == 0 && ::fdatasync(::fileno(file.get())) == 0;
}

}  // namespace

Bytes ReadFile(const std::filesystem::path& path, std::uintmax_t longest) {
    const File file = OpenRegular(path, O_RDONLY, "rb", "read", longest);
    Bytes content;
    std::array<std::uint8_t, 65536> block;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    while (const std::size_t count = std::fread(block.data(), 1, block.size(), file.get())) {
        content.insert(content.end(), block.data(), block.data() + count);
        // It may grow while it is read.
        if (content.size() > longest) throw Error(ErrorKind::Io, Format("Can't read '{0}': it grows", path.string()));
    }
    // `fread` returns 0 both at the end and on an error, so the two are told apart here.
    if (std::ferror(file.get())) throw FileError("read", path, errno);
    return content;
}

std::string ReadTextFile(const std::filesystem::path& path, std::uintmax_t longest) {
    return std::string(AsText(ReadFile(path, longest)));
}

OpenFile OpenForAppending(const std::filesystem::path& path) {
    return OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT, "a", "append to");
}

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path aside = path.string() + ".damaged";
    // Looks at the link itself, so a name taken by a dangling link counts as taken too.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n) {
        // Replaces only the last extension: "a.json.damaged" becomes "a.json.damaged2", then
        // "a.json.damaged3".
        aside.replace_extension(Format("damaged{0}", n));
    }
    std::filesystem::rename(path, aside, error);
    return error ? std::nullopt : std::optional(aside);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.starts_with(mark) ? text.substr(mark.size()) : text;
}

void WriteFileAtomically(const std::filesystem::path& path, ByteView content) {
    const auto temporary = TemporaryNameFor(path);
    const File file = Open(temporary, "wbe");
    if (WriteAndFlush(file, content) && std::rename(temporary.c_str(), path.c_str()) == 0) return;
    // Saved before the unlink, which may overwrite it. The temporary file is removed on every
    // failure, so the old content stays and nothing is left beside it.
    const int code = errno;
    ::unlink(temporary.c_str());
    throw FileError("write", path, code);
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
    WriteFileAtomically(path, AsBytes(content));
}

void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Opened before the temporary file is made, so a missing or refused source leaves nothing to
    // clean up.
    const File source = OpenRegular(from, O_RDONLY, "rb", "read");
    const auto temporary = TemporaryNameFor(to);
    const File file = Open(temporary, "wbe");
    bool written = static_cast<bool>(file);
    std::array<std::uint8_t, 65536> block;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    while (written) {
        const std::size_t count = std::fread(block.data(), 1, block.size(), source.get());
        if (count == 0) break;
        written = std::fwrite(block.data(), count, 1, file.get()) == 1;
    }
    // Must be checked before the rename: a read error also ends the loop, and the shortened copy
    // would otherwise pass for a whole one.
    if (std::ferror(source.get())) {
        const int code = errno;
        ::unlink(temporary.c_str());
        throw FileError("read", from, code);
    }
    // The blocks are already written, so the empty content makes this call only flush and sync.
    if (written && WriteAndFlush(file, {}) && std::rename(temporary.c_str(), to.c_str()) == 0) return;
    const int code = errno;
    ::unlink(temporary.c_str());
    throw FileError("write", to, code);
}

int RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        // Entries directly in the folder have depth 0. A file inside five nested folders has depth
        // 5 and is still seen, but a folder at that depth is not entered.
        if (entry.depth() >= deepestKeptFolder) entry.disable_recursion_pending();
        const auto writer = WriterOf(entry->path().filename().native());
        if (!writer || IsRunning(*writer) || !entry->is_regular_file(error)) continue;
        // Kept apart from the `error` that steers the loop; a file that cannot be removed is just
        // not counted.
        std::error_code ignored;
        if (fs::remove(entry->path(), ignored)) ++removed;
    }
    return removed;
}

bool IsPlainFileName(std::string_view name) {
    using namespace std::string_view_literals;
    // The `sv` suffix keeps the NUL in the set of characters; as a plain C string the set would
    // end before it.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == std::string_view::npos;
}

}  // namespace Engine
