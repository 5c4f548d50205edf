#pragma once

#include <cstddef>
#include <string>

namespace Testing {

/// `size` zero bytes in the gzip coding: a few kilobytes that a reader inflates to as much as it likes.
std::string GzipZeros(std::size_t size);
/// `size` zero bytes in the brotli coding, which packs them smaller still.
std::string BrotliZeros(std::size_t size);

}  // namespace Testing
