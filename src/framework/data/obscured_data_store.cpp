#include "framework/data/obscured_data_store.h"

#include <bit>

#include "engine/base/overloaded.h"
#include "engine/storage/crypto.h"
#include "framework/data/data_utils.h"
#include "framework/data/text_utils.h"

namespace Norvane {
namespace {

constexpr int floatDigits = 7;
constexpr int doubleDigits = 15;

std::string ToText(const DataStoreValue& value) {
    return std::visit(
        Overloaded{
            [](const std::string& text) { return text; },
            [](bool flag) -> std::string { return flag ? DataUtils::TRUE_STRING : DataUtils::FALSE_STRING; },
            [](std::integral auto number) { return std::to_string(number); },
            [](float number) { return TextUtils::ToGeneralString(number, floatDigits); },
            [](double number) { return TextUtils::ToGeneralString(number, doubleDigits); },
        },
        value);
}

/// An empty text is as good as none.
DataStoreValue FromText(const std::string& text, const DataStoreValue& defaultValue) {
    return std::visit(
        Overloaded{
            [&text](const std::string& fallback) -> DataStoreValue { return text.empty() ? fallback : text; },
            [&text](bool fallback) -> DataStoreValue { return DataUtils::SafeToBoolean(text, fallback); },
            [&text]<class Number>(Number fallback) -> DataStoreValue {
                return DataUtils::ToNumber<Number>{}(text, fallback, Culture::Invariant());
            },
        },
        defaultValue);
}

}  // namespace

std::uint8_t FastRandomByte::GetNext() {
    s ^= static_cast<std::uint8_t>(s << stateShiftLeft);
    s ^= s >> stateShiftRight;
    s ^= a++ >> counterShiftRight;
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

DataStoreValue ObscuredDataStore::Read(const std::string& key, const DataStoreValue& defaultValue) const {
    return FromText(Unscramble(Target().GetString(TargetKey(key)), valueStream), defaultValue);
}

void ObscuredDataStore::Write(const std::string& key, const DataStoreValue& value) {
    Target().SetString(TargetKey(key), Scramble(ToText(value), valueStream));
}

}  // namespace Norvane
