#pragma once

#include <string>

#include "engine/base/setting.h"
#include "product/brisko.h"

/// The form in which downloaded texts are kept: Base64 of a random initialisation vector and the AES-256 cipher text.
namespace Brisko::Encryption {

/// 32 characters. Copies written with another key are downloaded again.
extern const Setting<std::string> keySetting;

/// Both refuse an empty text with the null-argument error. `Decrypt` throws the format error for a damaged one.
std::string Encrypt(const std::string& plainText);
std::string Decrypt(const std::string& cipherText);

}  // namespace Brisko::Encryption
