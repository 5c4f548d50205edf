#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace Engine::Crypto {

inline constexpr std::size_t aesKeySize = 32;
inline constexpr std::size_t aesBlockSize = 16;

/// The standard alphabet with "=" padding and no line breaks.
std::string ToBase64(ByteView bytes);
/// Skips white space; throws the format error for anything else that is not Base64.
Bytes FromBase64(std::string_view text);

std::array<std::uint8_t, 16> Md5(ByteView bytes);
/// Fit for keys and initialisation vectors.
Bytes RandomBytes(std::size_t count);

/// AES-256 in CBC mode with PKCS#7 padding. A key or vector of the wrong size throws the invalid-argument error, and
/// a cipher text whose length or padding does not check the format error.
Bytes AesEncrypt(ByteView plain, ByteView key, ByteView iv);
Bytes AesDecrypt(ByteView cipher, ByteView key, ByteView iv);

}  // namespace Engine::Crypto
