#pragma once

#include "engine/base/bytes.h"
#include "engine/base/error.h"

namespace Engine {

/// The number in `count` bytes at `offset`, highest byte first; throws the format error when they are not all there.
inline std::uint64_t ReadBigEndian(ByteView bytes, std::uint64_t offset, std::uint64_t count) {
    if (offset > bytes.size() || count > bytes.size() - offset) throw Error(ErrorKind::Format, "The data ends early.");
    std::uint64_t number = 0;
    for (const std::uint8_t byte : bytes.subspan(offset, count)) number = number << 8 | byte;
    return number;
}

}  // namespace Engine
