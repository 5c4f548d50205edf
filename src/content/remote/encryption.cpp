/*
 * Keeps texts as Base64 of the initialisation vector followed by the cipher text. Encrypt and
 * Decrypt agree only on that order, on the block size and on the key setting, so a change to one
 * must be made in the other.
 */
#include "content/remote/encryption.h"

#include "engine/storage/crypto.h"
#include "engine/storage/files.h"

namespace Brisko::Encryption {

const Setting<std::string> keySetting("cache.key", "q7Vd2LmX9cRt4HbN6sKw8ZfJ3yGp5TaE");

std::string Encrypt(const std::string& plainText) {
    if (plainText.empty()) throw Error::NullArgument("plainText");
    Bytes stored = Crypto::RandomBytes(Crypto::aesBlockSize);
    const Bytes cipher = Crypto::AesEncrypt(AsBytes(plainText), AsBytes(keySetting.Get()), stored);
    stored.insert(stored.end(), cipher.begin(), cipher.end());
    return Crypto::ToBase64(stored);
}

std::string Decrypt(const std::string& cipherText) {
    if (cipherText.empty()) throw Error::NullArgument("cipherText");
    const Bytes stored = Crypto::FromBase64(cipherText);
    // An equal size is refused too, since it leaves no cipher text behind the vector.
    if (stored.size() <= Crypto::aesBlockSize) throw Error(ErrorKind::Format, "The cipher text is too short.");
    const ByteView iv = ByteView(stored).first(Crypto::aesBlockSize);
    const Bytes plain = Crypto::AesDecrypt(ByteView(stored).subspan(iv.size()), AsBytes(keySetting.Get()), iv);
    // A text that began with a byte order mark comes back without it.
    return std::string(WithoutByteOrderMark(AsText(plain)));
}

}  // namespace Brisko::Encryption
