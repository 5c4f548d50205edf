#pragma once

#include "engine/base/bytes.h"
#include "framework/data/layered_data_store.h"

namespace Norvane {

/// A keystream of single bytes. Stored settings depend on its exact sequence.
class FastRandomByte {
public:
    explicit FastRandomByte(std::uint8_t seedA = 0, std::uint8_t seedB = 0) : s(seedA), a(seedB) {}

    void SetSeed(std::uint8_t seedA, std::uint8_t seedB) { *this = FastRandomByte(seedA, seedB); }
    std::uint8_t GetNext();

private:
    // Every stored setting was scrambled with these shifts: changing one makes all of them unreadable.
    static constexpr int stateShiftLeft = 3;
    static constexpr int stateShiftRight = 5;
    static constexpr int counterShiftRight = 2;

    std::uint8_t s;
    std::uint8_t a;
};

namespace HashAlgorithms {
inline std::int32_t GetHashCode(std::string_view text) { return TextHash(text); }
}  // namespace HashAlgorithms

/// Keeps every setting in its target as scrambled text under a scrambled key. That deters a curious look at the file;
/// it is not encryption. With another secret or table, everything stored before reads as missing.
class ObscuredDataStore final : public LayeredDataStore {
public:
    ObscuredDataStore(std::shared_ptr<IDataStore> targetStore, std::string_view secret, Bytes entropy);

    DataStoreValue Read(const std::string& key, const DataStoreValue& defaultValue) const override;
    void Write(const std::string& key, const DataStoreValue& value) override;

private:
    std::string TargetKey(const std::string& key) const override { return Scramble(key, keyStream); }
    /// Both start a copy of the stream from its seed, so that one text always has one stored form.
    std::string Scramble(std::string_view text, FastRandomByte stream) const;
    std::string Unscramble(std::string_view text, FastRandomByte stream) const;
    int Rotation(std::size_t index) const { return entropy[index % entropy.size()]; }

    Bytes entropy;
    FastRandomByte keyStream;
    FastRandomByte valueStream;
};

}  // namespace Norvane
