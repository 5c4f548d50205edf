/*
 * Wraps OpenSSL for Base64, MD5, random bytes and AES, and turns its failure codes into the
 * engine's errors. Encryption and decryption share one routine that differs only in direction.
 * Output buffers are made large enough for the longest result and then cut to what was written.
 */
#include "engine/storage/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

#include "engine/base/error.h"

namespace Engine::Crypto {
namespace {

// The values are the ones that `EVP_CipherInit` expects for its direction argument.
enum class Direction { Decrypt = 0, Encrypt = 1 };

int Length(ByteView bytes) { return static_cast<int>(bytes.size()); }

Bytes RunAes(ByteView input, ByteView key, ByteView iv, Direction direction) {
    if (key.size() != aesKeySize) throw Error::InvalidArgument("An AES-256 key has 32 bytes.", "key");
    if (iv.size() != aesBlockSize) throw Error::InvalidArgument("An initialisation vector has 16 bytes.", "iv");

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes when encrypting, so one spare block suffices: 20 bytes become 32,
    // and 16 also become 32.
    Bytes output(input.size() + aesBlockSize);
    int bodySize = 0;
    int tailSize = 0;
    // The steps must run in this order, and the first failure skips the rest. The final step
    // writes behind the body; when decrypting, it is the one that checks the padding.
    if (!EVP_CipherInit(context.get(), EVP_aes_256_cbc(), key.data(), iv.data(), static_cast<int>(direction)) ||
        !EVP_CipherUpdate(context.get(), output.data(), &bodySize, input.data(), Length(input)) ||
        !EVP_CipherFinal(context.get(), output.data() + bodySize, &tailSize)) {
        throw Error(ErrorKind::Format, "The cipher text is damaged, or was made with another key.");
    }
    output.resize(bodySize + tailSize);
    return output;
}

}  // namespace

std::string ToBase64(ByteView bytes) {
    // Every started group of three bytes gives four digits, and OpenSSL adds a NUL: 5 bytes need 8
    // + 1. The returned length leaves the NUL out, so the resize drops it.
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), Length(bytes)));
    return std::string(AsText(text));
}

Bytes FromBase64(std::string_view text) {
    Bytes digits = ToBytes(text);
    std::erase_if(digits, [](std::uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (digits.empty()) return {};

    // OpenSSL takes "=" anywhere, and counts the padding as zero bytes.
    const auto padding = digits.end() - std::ranges::find(digits, '=');
    // Four digits give three bytes, of which padding takes some back: "TQ==" decodes to 3 and is
    // cut to 1. Padding is counted from the first "=", so "A=BC" counts 3 and is refused, and
    // "AB=C" fails because it does not end in "=".
    Bytes bytes(digits.size() / 4 * 3);
    if (digits.size() % 4 != 0 || padding > 2 || (padding > 0 && digits.back() != '=') ||
        EVP_DecodeBlock(bytes.data(), digits.data(), Length(digits)) != Length(bytes)) {
        throw Error(ErrorKind::Format, "The text is not valid Base64.");
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::array<std::uint8_t, 16> Md5(ByteView bytes) {
    std::array<std::uint8_t, 16> digest = {};
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
        throw Error::NotSupported("MD5 is not available.");
    }
    return digest;
}

Bytes RandomBytes(std::size_t count) {
    Bytes bytes(count);
    // Only 1 means success; failure can be 0 or -1, so a plain test for non-zero would not do.
    if (RAND_bytes(bytes.data(), Length(bytes)) != 1) throw Error::NotSupported("Secure randomness is not available.");
    return bytes;
}

Bytes AesEncrypt(ByteView plain, ByteView key, ByteView iv) { return RunAes(plain, key, iv, Direction::Encrypt); }

Bytes AesDecrypt(ByteView cipher, ByteView key, ByteView iv) { return RunAes(cipher, key, iv, Direction::Decrypt); }

}  // namespace Engine::Crypto
