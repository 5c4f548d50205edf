#pragma once

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/bytes.h"

// These may run on any thread.
namespace Engine::Zip {

/// An archive that unpacks to more than this is refused.
inline constexpr std::size_t maxUnpackedBytes = std::size_t{512} << 20;
/// As is one of more entries than this, since each entry, however small, costs a file of its own on the disk.
inline constexpr std::size_t maxEntries = 20'000;

/// What unpacking one archive may make.
struct Limits {
    std::size_t bytes = maxUnpackedBytes;
    std::size_t entries = maxEntries;             // files and folders, whether they are unpacked or skipped
    int depth = std::numeric_limits<int>::max();  // folders that an entry may lie in, below the one it is unpacked in
};

struct Entry {
    std::string name;  // with "/" between folders; the name of a folder ends in one
    Bytes content;

    bool IsFolder() const { return name.ends_with('/'); }
    bool operator==(const Entry&) const = default;
};

/// What a name that would leave the folder it is unpacked in does to the archive.
enum class EscapingNames { Refuse, Skip };

/// All entries in file order but those that the archive marks as devices, links, pipes or sockets, which are passed
/// over; every name returned is a safe relative path. Throws the format error for a damaged,
/// oversized or refused archive.
std::vector<Entry> Read(ByteView archive, EscapingNames escaping = EscapingNames::Refuse);
Bytes Write(const std::vector<Entry>& entries);

/// Unpacks into `folder`, which must not exist yet, and gives the number of files. Entries are written one by one as
/// they come out, so only one is held at a time. A damaged or refused archive, or one beyond `limits`, throws the
/// format error and leaves no folder; the count of entries and their depths are checked before anything is written. A
/// kill may leave part of a folder, so unpack where a later step decides what counts.
int Extract(ByteView archive, const std::filesystem::path& folder, EscapingNames escaping = EscapingNames::Refuse,
            const Limits& limits = {});

}  // namespace Engine::Zip
