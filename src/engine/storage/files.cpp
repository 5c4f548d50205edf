#include "engine/storage/files.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const std::filesystem::path& path, const char* mode) {
    return {std::fopen(path.c_str(), mode), &std::fclose};
}

Error FileError(std::string_view verb, const std::filesystem::path& path, int code) {
    const bool denied = code == EACCES || code == EPERM || code == EROFS;
    return {denied ? ErrorKind::AccessDenied : ErrorKind::Io,
            Format("Can't {0} '{1}': {2}", verb, path.string(), std::generic_category().message(code))};
}

bool WriteAndFlush(const File& file, ByteView content) {
    return file && (content.empty() || std::fwrite(content.data(), content.size(), 1, file.get()) == 1) &&
           std::fflush(file.get()) == 0 && ::fdatasync(::fileno(file.get())) == 0;
}

}  // namespace

Bytes ReadFile(const std::filesystem::path& path) {
    const File file = Open(path, "rbe");
    if (!file) throw FileError("read", path, errno);
    Bytes content;
    std::array<std::uint8_t, 65536> block;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    while (const std::size_t count = std::fread(block.data(), 1, block.size(), file.get())) {
        content.insert(content.end(), block.data(), block.data() + count);
    }
    if (std::ferror(file.get())) throw FileError("read", path, errno);
    return content;
}

std::string ReadTextFile(const std::filesystem::path& path) { return std::string(AsText(ReadFile(path))); }

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.starts_with(mark) ? text.substr(mark.size()) : text;
}

void WriteFileAtomically(const std::filesystem::path& path, ByteView content) {
    static std::atomic<unsigned> serial = 0;
    const auto temporary = path.parent_path() / Format(".{0}-{1}.tmp", ::getpid(), serial++);
    const File file = Open(temporary, "wbe");
    if (WriteAndFlush(file, content) && std::rename(temporary.c_str(), path.c_str()) == 0) return;
    const int code = errno;
    ::unlink(temporary.c_str());
    throw FileError("write", path, code);
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
    WriteFileAtomically(path, AsBytes(content));
}

bool IsPlainFileName(std::string_view name) {
    using namespace std::string_view_literals;
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == std::string_view::npos;
}

}  // namespace Engine
