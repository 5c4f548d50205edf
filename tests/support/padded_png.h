#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/storage/picture.h"

namespace Testing {

/// A 3 x 2 PNG of exactly `size` bytes: a chunk that readers pass over holds the rest. In the header, since the
/// support archive is linked into programs without the engine's pictures.
inline std::string PaddedPng(std::size_t size) {
    std::string png(Engine::AsText(Engine::EncodePng(Engine::Picture::Transparent(3, 2))));
    const std::size_t end = png.size() - 12;  // the last chunk, IEND, has no data
    const std::size_t length = size - png.size() - 12;
    std::string chunk = "paDd" + std::string(length, 'x');
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : chunk) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    const auto bigEndian = [](std::uint32_t n) {
        return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    };
    png.insert(end, bigEndian(static_cast<std::uint32_t>(length)) + chunk + bigEndian(~crc));
    return png;
}

}  // namespace Testing
