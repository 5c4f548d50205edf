/*
 * Checks the stores that keep typed settings by key and the layers that can be put on top of them.
 * The memory store works on a map the tests can look into, and the preferences store writes to a
 * file. ObscuredDataStore scrambles keys and values before passing them on, PrefixedDataStore puts
 * text before each key, and ProxyDataStore forwards to a store that can be exchanged. Reload
 * notices travel the other way, from the callback through the memory store up to the layers, and
 * must end when a layer is gone.
 */
#include "engine/base/culture.h"
#include "engine/base/setting.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "framework/data/layered_data_store.h"
#include "framework/data/obscured_data_store.h"
#include "framework/data/preferences_data_store.h"
#include "framework/data/ram_data_store.h"
#include "support/world_test.h"

using namespace Norvane;
using testing::HasSubstr;
using testing::Not;

namespace {

const Bytes table = {3, 8, 200, 13, 0, 255};
constexpr std::string_view secret = "Party!42";

class StoresTest : public Testing::WorldTest {
protected:
    // The memory store is built from the map and the callback, so both have to be declared before
    // it. The map is shared, not copied: tests see each write in it and can damage entries behind
    // the store's back.
    std::shared_ptr<ValueMap> map = MakeMap();
    Callback<> requireReload;
    std::shared_ptr<RAMDataStore> memory = std::make_shared<RAMDataStore>(map, requireReload);

    std::string PreferencesFile() const {
        // Saving first brings settings that are still only in memory into the file that is read
        // next.
        Preferences::Save();
        return std::string(AsText(ReadFile(dataFolder / Preferences::fileName)));
    }
};

TEST_F(StoresTest, ScramblesKeysAndValuesByteForByte) {
    ObscuredDataStore store(memory, secret, table);
    store.SetString("musicVolume", "0.75");
    store.SetString("name", "ñ");

    ASSERT_EQ(map->size(), 2u);
    // Pins the stored form exactly. If it changed, settings already saved would no longer be
    // found, because the key is scrambled as well.
    EXPECT_EQ(map->at(Value("FhdEOcTCFx910SU=")), Value("P2NImg=="));
    EXPECT_EQ(store.GetString("name"), "ñ");
    EXPECT_EQ(memory->GetString("FhdEOcTCFx910SU="), "P2NImg==");

    // Only the low three bits of a table entry turn a byte.
    const auto otherMap = MakeMap();
    const auto other = std::make_shared<RAMDataStore>(otherMap);
    ObscuredDataStore(other, secret, {8, 16}).SetString("k", "value");
    // A copy is needed, since the map is cleared and written again for the comparison. 8, 16 and 0
    // all have zero in their low three bits, so both tables must store the same, although one has
    // two entries and the other one.
    const ValueMap byEightAndSixteen = *otherMap;
    otherMap->clear();
    ObscuredDataStore(other, secret, {0}).SetString("k", "value");
    EXPECT_EQ(*otherMap, byEightAndSixteen);

    // One key has one stored form, so a second write replaces the first.
    store.SetString("musicVolume", "1");
    EXPECT_EQ(map->size(), 2u);
    EXPECT_EQ(store.GetString("musicVolume"), "1");
}

TEST_F(StoresTest, TypedValuesReadBackAndWhatDoesNotConvertIsTheDefault) {
    ObscuredDataStore store(memory, secret, {16});
    store.SetInt("count", -12);
    store.SetBool("sound", true);
    store.SetDouble("third", 1.0 / 3);
    store.SetFloat("tenth", 0.1f);
    store.SetLong("big", -9'000'000'000'000);
    store.SetString("empty", "");

    // The scrambled value is text whatever its type was, so an int can be read as a string. A flag
    // is not a number in that form and gives the default when asked for as an int.
    EXPECT_EQ(store.GetInt("count", 0), -12);
    EXPECT_EQ(store.GetString("count", "none"), "-12");
    EXPECT_TRUE(store.GetBool("sound", false));
    EXPECT_EQ(store.GetInt("sound", 7), 7);
    // A double is stored with 15 significant digits, so 1.0 / 3 does not come back bit for bit.
    EXPECT_EQ(store.GetString("third"), "0.333333333333333");
    EXPECT_FLOAT_EQ(store.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store.GetLong("big"), -9'000'000'000'000);
    // An empty value reads as the default even though the key exists, so only HasKey tells an
    // empty entry from a missing one.
    EXPECT_EQ(store.GetString("empty", "d"), "d");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetInt("missing", 5), 5);

    // Another secret scrambles the key differently, so the lookup finds nothing: the entry counts
    // as missing, not as damaged.
    ObscuredDataStore stranger(memory, "another", {16});
    EXPECT_FALSE(stranger.HasKey("count"));
    EXPECT_EQ(stranger.GetInt("count", 3), 3);
}

TEST_F(StoresTest, ADamagedEntryReadsAsTheDefault) {
    ObscuredDataStore store(memory, secret, table);
    store.SetInt("level", 4);
    // The next line damages whatever entry comes first, so there must be exactly one.
    ASSERT_EQ(map->size(), 1u);
    map->begin()->second = Value("not*base64!");

    EXPECT_EQ(store.GetInt("level", 9), 9);
    EXPECT_EQ(store.GetString("level", "fallback"), "fallback");
}

TEST_F(StoresTest, NumbersAreStoredTheSameWayInEveryCulture) {
    ObscuredDataStore store(memory, secret, table);
    // Written under a culture with a decimal comma and read under one with a decimal point: 1.5
    // stored as "1,5" would not survive the change.
    Culture::SetCurrent(Culture::Named("es-ES"));
    store.SetFloat("volume", 1.5f);
    store.SetInt("score", -1500);
    Culture::SetCurrent(Culture::Named("en-US"));

    EXPECT_EQ(store.GetString("volume"), "1.5");
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 1.5f);
    EXPECT_EQ(store.GetInt("score"), -1500);
    Culture::SetCurrent(Culture::Invariant());
}

TEST_F(StoresTest, SettingsOfOneRunAreReadByTheNextAndNeverShowInTheFile) {
    {
        ObscuredDataStore store(std::make_shared<PreferencesDataStore>(), secret, table);
        store.SetString("playerName", "Marisol");
        store.SetDouble("musicVolume", 0.25);
        store.SetBool("tutorialSeen", true);
        // The store goes out of scope right after this, so the later reads cannot be answered from
        // anything it held.
        store.Synchronize();
    }
    const std::string file = PreferencesFile();
    for (const char* plain : {"playerName", "Marisol", "musicVolume", "0.25", "tutorialSeen", "true"})
        EXPECT_THAT(file, Not(HasSubstr(plain)));

    Relaunch();
    // A new store with the same secret and table has to arrive at the same scrambled keys,
    // otherwise each value would read as missing.
    ObscuredDataStore store(std::make_shared<PreferencesDataStore>(), secret, table);
    EXPECT_EQ(store.GetString("playerName"), "Marisol");
    EXPECT_DOUBLE_EQ(store.GetDouble("musicVolume"), 0.25);
    EXPECT_TRUE(store.GetBool("tutorialSeen"));
}

TEST_F(StoresTest, AStoreNeedsItsTargetSecretAndTable) {
    EXPECT_ERROR(ObscuredDataStore(nullptr, secret, table), NullArgument);
    EXPECT_ERROR(ObscuredDataStore(memory, "", table), InvalidArgument);
    EXPECT_ERROR(ObscuredDataStore(memory, secret, {}), InvalidArgument);
}

TEST_F(StoresTest, EachStoreKeepsValuesInItsOwnForm) {
    PreferencesDataStore preferences;
    EXPECT_TRUE(preferences.GetBool("flag", true));
    // A flag is an integer entry here, and whatever is not 0 counts as true. The default passed is
    // the opposite of the expected answer each time, so a fallback could not go unnoticed.
    Preferences::SetInt("flag", 2);
    EXPECT_TRUE(preferences.GetBool("flag", false));
    Preferences::SetInt("flag", 0);
    EXPECT_FALSE(preferences.GetBool("flag", true));
    // Longs and doubles are kept as text, so an entry may hold something that is not a number, and
    // the default is returned then.
    Preferences::SetString("long", "many");
    EXPECT_EQ(preferences.GetLong("long", 8), 8);
    EXPECT_EQ(preferences.GetLong("absent", 8), 8);
    EXPECT_EQ(preferences.GetDouble("absent", 0.5), 0.5);
    preferences.SetLong("long", -5);
    EXPECT_EQ(preferences.GetString("long", "d"), "-5");
    preferences.SetDouble("double", 0.1);
    EXPECT_DOUBLE_EQ(preferences.GetDouble("double"), 0.1);
    // An entry read as another type gives the fallback, so these also pin the kind of entry each write makes.
    preferences.SetBool("on", true);
    preferences.SetInt("int", 7);
    preferences.SetFloat("float", 0.5f);
    EXPECT_EQ(Preferences::GetInt("on", -1), 1);
    EXPECT_EQ(Preferences::GetInt("int", -1), 7);
    EXPECT_EQ(Preferences::GetFloat("float", -1), 0.5f);
    EXPECT_EQ(Preferences::GetString("double"), "0.1000000000000000");

    memory->SetInt("count", 5);
    memory->SetBool("on", true);
    EXPECT_EQ(memory->GetString("count", "d"), "5");
    EXPECT_EQ(memory->GetString("on"), "True");
    EXPECT_EQ(memory->GetObject("missing", Value(3)), Value(3));

    PrefixedDataStore prefixed(memory, "p_");
    prefixed.SetString("a", "x");
    // The prefix becomes part of the key in the store below, so "a" is found through the layer but
    // not beneath it.
    EXPECT_TRUE(map->contains(Value("p_a")));
    EXPECT_TRUE(prefixed.HasKey("a"));
    EXPECT_FALSE(memory->HasKey("a"));
    prefixed.DeleteKey("a");
    EXPECT_FALSE(prefixed.HasKey("a"));
    EXPECT_ERROR(PrefixedDataStore(memory, ""), NullArgument);
    EXPECT_ERROR(PrefixedDataStore(nullptr, "p_"), NullArgument);

    ProxyDataStore proxy;
    proxy.SetDataStore(memory);
    // Setting the same store again must not subscribe a second time, or each reload would be
    // passed on twice.
    proxy.SetDataStore(memory);
    EXPECT_EQ(memory->onRequireReload.Entries().size(), 2u);  // the prefixed store's relay and the proxy's
    EXPECT_EQ(proxy.GetInt("count"), 5);
    // Taking the store away ends the proxy's subscription, which leaves the relay of the prefixed
    // store.
    proxy.SetDataStore(nullptr);
    EXPECT_EQ(memory->onRequireReload.Entries().size(), 1u);
}

TEST_F(StoresTest, LayersRelayReloadsOnlyWhileTheyLive) {
    int reloads = 0;
    // A class inside a function cannot use the function's local variables, hence the pointer to
    // the counter.
    struct Counter : Object {
        int* count = nullptr;
        void OnReload() { ++*count; }
    };
    const auto counter = std::make_shared<Counter>();
    counter->count = &reloads;
    {
        auto prefixed = std::make_shared<PrefixedDataStore>(memory, "menu.");
        prefixed->onRequireReload += Bind(counter, &Counter::OnReload);
        prefixed->SetInt("tab", 2);
        EXPECT_EQ(memory->GetInt("menu.tab"), 2);
        // The notice passes from the callback to the memory store, then to the prefixed layer and
        // on to the counter, which is raised once.
        requireReload();
        EXPECT_EQ(reloads, 1);
    }
    // The layer removed its relay when the block ended, so the next notice stops at the memory
    // store and the count stays at 1.
    EXPECT_TRUE(memory->onRequireReload.Entries().empty());
    requireReload();
    EXPECT_EQ(reloads, 1);

    // This was the last owner, since the prefixed layer is gone, so the store is destroyed here.
    memory.reset();
    requireReload();  // the store is gone: the callback it handed out must not reach it

    ProxyDataStore proxy;
    // With no store set the proxy throws and does not fall back to a default value.
    EXPECT_ERROR(proxy.GetInt("any"), NullReference);
}

}  // namespace
