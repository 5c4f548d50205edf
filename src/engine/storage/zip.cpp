#include "engine/storage/zip.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/storage/files.h"

namespace Engine::Zip {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Error Damaged(std::string_view reason) { return {ErrorKind::Format, Format("Unusable zip archive: {0}", reason)}; }

Source MemorySource(ByteView bytes) {
    return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), &zip_source_free};
}

Archive Open(const Source& source, int flags) {
    Archive archive(zip_open_from_source(source.get(), flags, nullptr), &zip_discard);
    if (!archive) throw Damaged("it can't be opened");
    zip_source_keep(source.get());  // the archive has taken over one reference
    return archive;
}

bool Escapes(const std::string& name) {
    const auto pieces = Split(name, "/");
    return name.empty() || name.starts_with('/') || std::ranges::find(pieces, "..") != pieces.end();
}

/// Goes by what really comes out, since the sizes that an archive claims may be lies.
Bytes Unpack(const Archive& archive, zip_uint64_t index, std::size_t limit) {
    zip_stat_t claimed;
    if (zip_stat_index(archive.get(), index, 0, &claimed) != 0 || claimed.size > limit)
        throw Damaged("it is too large");
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive.get(), index, 0),
                                                                  &zip_fclose);
    if (!file) throw Damaged(zip_strerror(archive.get()));

    Bytes content;
    std::array<std::uint8_t, 65536> block;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    while (const zip_int64_t count = zip_fread(file.get(), block.data(), block.size())) {
        if (count < 0) throw Damaged(zip_file_strerror(file.get()));
        content.insert(content.end(), block.data(), block.data() + count);
        if (content.size() > claimed.size) throw Damaged("an entry is larger than it claims");
    }
    return content;
}

void Add(const Archive& archive, const Entry& entry) {
    Source content = MemorySource(entry.content);
    if (zip_file_add(archive.get(), entry.name.c_str(), content.get(), ZIP_FL_ENC_UTF_8) < 0) {
        throw Damaged(zip_strerror(archive.get()));
    }
    zip_source_keep(content.get());
}

Bytes ContentOf(const Source& source) {
    zip_stat_t status;
    if (zip_source_stat(source.get(), &status) != 0 || zip_source_open(source.get()) != 0) {
        throw Damaged("it can't be read back");
    }
    Bytes bytes(status.size);
    zip_source_read(source.get(), bytes.data(), bytes.size());
    zip_source_close(source.get());
    return bytes;
}

std::string NameOf(const Archive& archive, zip_uint64_t index) {
    const char* stored = zip_get_name(archive.get(), index, 0);
    return ReplaceAll(stored ? stored : "", "\\", "/");
}

/// The folders that an entry lies in; a folder's own name ends in "/", which does not count.
int DepthOf(std::string_view name) {
    if (name.ends_with('/')) name.remove_suffix(1);
    return static_cast<int>(std::ranges::count(name, '/'));
}

/// Whether the archive says that an entry is a device, a link, a pipe or a socket. Such a thing is no file of the
/// archive's to give, whatever bytes it holds, so it is passed over as if it were not there.
bool IsSpecial(const Archive& archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive.get(), index, 0, &system, &attributes) != 0) return false;
    if (system != ZIP_OPSYS_UNIX) return false;
    const auto type = (attributes >> 16) & S_IFMT;
    return type != 0 && type != S_IFREG && type != S_IFDIR;
}

/// Hands out the entries in file order, one at a time, each with a safe relative name. The names are all looked at
/// before the first entry is handed out, so what an archive of too many or too deep entries would make is never begun.
void ForEachEntry(ByteView archive, EscapingNames escaping, const Limits& limits,
                  const std::function<void(Entry)>& take) {
    if (archive.empty()) throw Damaged("it is empty");
    const Source source = MemorySource(archive);
    const Archive opened = Open(source, ZIP_RDONLY);
    const zip_int64_t count = zip_get_num_entries(opened.get(), 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.entries) {
        throw Damaged(Format("it has {0} entries, more than the {1} that it may have", count, limits.entries));
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string name = NameOf(opened, i);
        if (DepthOf(name) > limits.depth && !(escaping == EscapingNames::Skip && Escapes(name))) {
            throw Damaged(Format("the entry '{0}' lies deeper than {1} folders", name, limits.depth));
        }
    }

    std::size_t room = limits.bytes;
    for (zip_int64_t i = 0; i < count; ++i) {
        std::string name = NameOf(opened, i);
        if (Escapes(name)) {
            if (escaping == EscapingNames::Skip) continue;
            throw Damaged(Format("the entry '{0}' leaves its folder", name));
        }
        if (IsSpecial(opened, i)) continue;
        Entry entry = {std::move(name), Unpack(opened, i, room)};
        room -= entry.content.size();
        take(std::move(entry));
    }
}

}  // namespace

std::vector<Entry> Read(ByteView archive, EscapingNames escaping) {
    std::vector<Entry> entries;
    ForEachEntry(archive, escaping, {}, [&entries](Entry entry) { entries.push_back(std::move(entry)); });
    return entries;
}

Bytes Write(const std::vector<Entry>& entries) {
    if (entries.empty()) {
        // libzip writes nothing at all for these; the format has a bare end record.
        constexpr std::size_t endRecordSize = 22;
        Bytes empty = ToBytes("PK\5\6");
        empty.resize(endRecordSize);
        return empty;
    }
    const Source target = MemorySource({});
    Archive archive = Open(target, ZIP_TRUNCATE);
    for (const Entry& entry : entries) Add(archive, entry);
    if (zip_close(archive.get()) != 0) throw Damaged(zip_strerror(archive.get()));
    std::ignore = archive.release();  // closing has freed it
    return ContentOf(target);
}

int Extract(ByteView archive, const std::filesystem::path& folder, EscapingNames escaping, const Limits& limits) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(folder, error) || error) {
        throw Error(ErrorKind::Io, Format("Can't unpack into '{0}': it is there already", folder.string()));
    }
    int files = 0;
    try {
        fs::create_directories(folder);
        ForEachEntry(archive, escaping, limits, [&](const Entry& entry) {
            const auto path = folder / entry.name;
            fs::create_directories(path.parent_path(), error);
            if (error) throw Error(ErrorKind::Io, Format("Can't unpack '{0}': {1}", path.string(), error.message()));
            if (entry.IsFolder()) return;
            WriteFileAtomically(path, entry.content);
            ++files;
        });
    } catch (...) {
        fs::remove_all(folder, error);
        throw;
    }
    return files;
}

}  // namespace Engine::Zip
