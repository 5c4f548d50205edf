#include "framework/data/obscured_data_store.h"

#include <bit>

#include "engine/storage/crypto.h"
#include "framework/data/data_utils.h"
#include "framework/data/text_utils.h"

namespace Norvane {
namespace {

constexpr int floatDigits = 7;
constexpr int doubleDigits = 15;

}  // namespace

std::uint8_t FastRandomByte::GetNext() {
    s ^= static_cast<std::uint8_t>(s << 3);
    s ^= s >> 5;
    s ^= a++ >> 2;
    return s;
}

ObscuredDataStore::ObscuredDataStore(std::shared_ptr<IDataStore> targetStore, std::string_view secret, Bytes entropy)
    : LayeredDataStore(std::move(targetStore)), entropy(std::move(entropy)) {
    if (secret.empty()) throw Error::InvalidArgument("null or empty", "secret");
    if (this->entropy.empty()) throw Error::InvalidArgument("null or empty", "entropy");
    const auto hash = static_cast<std::uint32_t>(HashAlgorithms::GetHashCode(secret));
    const auto byte = [hash](int index) { return static_cast<std::uint8_t>(hash >> (8 * index)); };
    keyStream.SetSeed(byte(0), byte(1));
    valueStream.SetSeed(byte(2), byte(3));
}

std::string ObscuredDataStore::Scramble(std::string_view text, FastRandomByte stream) const {
    Bytes bytes = ToBytes(text);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t half = stream.GetNext() ^ std::rotr(bytes[i], Rotation(i));
        bytes[i] = stream.GetNext() ^ std::rotr(half, Rotation(i + 1));
    }
    return Crypto::ToBase64(bytes);
}

std::string ObscuredDataStore::Unscramble(std::string_view text, FastRandomByte stream) const {
    Bytes bytes;
    try {
        bytes = Crypto::FromBase64(text);
    } catch (const Error&) {
        return {};  // a damaged entry counts as missing, or it would stop every launch
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t first = stream.GetNext();
        const std::uint8_t half = std::rotl<std::uint8_t>(bytes[i] ^ stream.GetNext(), Rotation(i + 1));
        bytes[i] = std::rotl<std::uint8_t>(first ^ half, Rotation(i));
    }
    return ToUtf8(ToUtf32(AsText(bytes)));
}

std::string ObscuredDataStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string value = Unscramble(LayeredDataStore::GetString(key), valueStream);
    return value.empty() ? defaultValue : value;
}

void ObscuredDataStore::SetString(const std::string& key, const std::string& value) {
    LayeredDataStore::SetString(key, Scramble(value, valueStream));
}

bool ObscuredDataStore::GetBool(const std::string& key, bool defaultValue) const {
    return DataUtils::SafeToBoolean(GetString(key), defaultValue);
}
int ObscuredDataStore::GetInt(const std::string& key, int defaultValue) const {
    return DataUtils::SafeToInt(GetString(key), defaultValue, Culture::Invariant());
}
std::int64_t ObscuredDataStore::GetLong(const std::string& key, std::int64_t defaultValue) const {
    return DataUtils::SafeToLong(GetString(key), defaultValue, Culture::Invariant());
}
float ObscuredDataStore::GetFloat(const std::string& key, float defaultValue) const {
    return DataUtils::SafeToFloat(GetString(key), defaultValue, Culture::Invariant());
}
double ObscuredDataStore::GetDouble(const std::string& key, double defaultValue) const {
    return DataUtils::SafeToDouble(GetString(key), defaultValue, Culture::Invariant());
}

void ObscuredDataStore::SetBool(const std::string& key, bool value) {
    SetString(key, value ? DataUtils::TRUE_STRING : DataUtils::FALSE_STRING);
}
void ObscuredDataStore::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }
void ObscuredDataStore::SetLong(const std::string& key, std::int64_t value) { SetString(key, std::to_string(value)); }
void ObscuredDataStore::SetFloat(const std::string& key, float value) {
    SetString(key, TextUtils::ToGeneralString(value, floatDigits));
}
void ObscuredDataStore::SetDouble(const std::string& key, double value) {
    SetString(key, TextUtils::ToGeneralString(value, doubleDigits));
}

}  // namespace Norvane
