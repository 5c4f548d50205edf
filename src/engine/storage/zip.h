#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/bytes.h"

// These may run on any thread.
namespace Engine::Zip {

/// An archive that unpacks to more than this is refused.
inline constexpr std::size_t maxUnpackedBytes = std::size_t{512} << 20;

struct Entry {
    std::string name;  // with "/" between folders; the name of a folder ends in one
    Bytes content;

    bool IsFolder() const { return name.ends_with('/'); }
    bool operator==(const Entry&) const = default;
};

/// What a name that would leave the folder it is unpacked in does to the archive.
enum class EscapingNames { Refuse, Skip };

/// All entries in file order; every name returned is a safe relative path. Throws the format error for a damaged,
/// oversized or refused archive.
std::vector<Entry> Read(ByteView archive, EscapingNames escaping = EscapingNames::Refuse);
Bytes Write(const std::vector<Entry>& entries);

/// Unpacks over whatever `folder` holds, and gives the number of files. The disk is touched only once the whole
/// archive has been read.
int Extract(ByteView archive, const std::filesystem::path& folder, EscapingNames escaping = EscapingNames::Refuse);

}  // namespace Engine::Zip
