/*
 * Checks the deck data in memory and the JSON it is stored as, without installing anything. Decks
 * are built from a small config entry, changed field by field, and sent through StoredJson or
 * merged into one another to see which values survive. The rules pinned down are that an unset
 * value never overwrites a set one, that ids match in any case, and that a stored path is led to
 * the present data folder when its file is there.
 */
#include "content/decks/custom_deck_data.h"
#include "content/decks/format/stored_json.h"
#include "content/decks/game_data.h"
#include "content/remote/deck_config.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "product/localization_strings.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

using DeckDataTest = Testing::WorldTest;

// The index matters only to lookups by index; the other tests leave it at 0.
std::shared_ptr<DeckConfig> Entry(const std::string& id, int idx = 0) {
    auto entry = std::make_shared<DeckConfig>(idx);
    entry->deckId = id;
    return entry;
}

/// The deck as the next launch reads it from its "data.json".
std::shared_ptr<DeckData> StoredAndReadBack(const DeckData& deck) {
    // The new deck has no config entry, so whatever it holds afterwards came out of the JSON.
    auto stored = std::make_shared<DeckData>();
    StoredJson::Read(StoredJson::Write(deck), *stored);
    return stored;
}

// The original and the target have different fields set. After the merge the target must hold its
// own values plus those of the original, whether a field is a flag, a number, a colour or an
// optional set of attributes.
TEST_F(DeckDataTest, AStoredDeckMergesBackWithoutAnythingItLeftUnset) {
    DeckData original(Entry("com.nq.Deck.Animals"));
    original.cardColorNormal = Color::Black();
    original.playInOrder = true;
    original.customRoundLength = 45;
    original.cardTextAttributes.emplace().foregroundColor = Color::White();
    original.cardTextAttributes->strokeWidth = 2;
    // This set has a blur radius and no colour at all, so it would be lost if storing judged a set
    // by its colours alone.
    original.descriptionTextAttributes.emplace().shadowBlurRadius = 3;

    DeckData deck(Entry("com.nq.Deck.Animals"));
    // Only the target has this colour. The original's unset one travels through the JSON and must
    // not replace it.
    deck.cardColorPass = Color{1, 0, 0, 1};
    deck.Merge(StoredAndReadBack(original));
    EXPECT_EQ(deck.cardColorNormal, ColorWrapper(Color::Black()));
    EXPECT_EQ(deck.cardColorPass, ColorWrapper(Color{1, 0, 0, 1})) << "an unset colour changes nothing";
    EXPECT_TRUE(deck.playInOrder);
    EXPECT_EQ(deck.customRoundLength, 45);
    ASSERT_TRUE(deck.cardTextAttributes);
    EXPECT_EQ(deck.cardTextAttributes->strokeWidth, 2);
    EXPECT_EQ(deck.descriptionTextAttributes->shadowBlurRadius, 3) << "a set without colours is kept";
    EXPECT_FALSE(deck.descriptionTextAttributes->foregroundColor.inited);
    EXPECT_FALSE(deck.scoreCardWordLabelTextAttributesCorrect) << "a set that was never there stays away";

    // A merge never clears what is set.
    deck.Merge(StoredAndReadBack(DeckData(Entry("com.nq.Deck.Animals"))));
    // The deck merged last had only an id, so its playInOrder was false and its round length not
    // given; neither may replace true and 45.
    EXPECT_TRUE(deck.playInOrder);
    EXPECT_EQ(deck.customRoundLength, 45);
    EXPECT_EQ(deck.cardColorNormal, ColorWrapper(Color::Black()));
    // A null deck must be survivable too. Errors logged so far are taken out of the log without
    // being compared.
    deck.Merge(nullptr);
    log.Take(LogKind::Error);
}

// AddData returns the object that stays in the content root. For an id already known in another
// case that is the earlier object, so pointers held elsewhere remain the right ones.
TEST_F(DeckDataTest, TheContentRootFindsADeckByAnyCaseOfItsIdsAndKeepsTheFirstObject) {
    GameData data;
    const auto first = data.AddData(std::make_shared<DeckData>(Entry("com.nq.Deck.Animals", 3)));
    auto again = std::make_shared<DeckData>(Entry("COM.NQ.DECK.ANIMALS", 3));
    // The first deck is given no such address, so it can become sponsored only through the merge.
    again->promotionURL = "https://example.org";
    EXPECT_EQ(data.AddData(again), first);
    EXPECT_TRUE(first->isSponsored()) << "the second is merged into the first";
    const auto plain = data.AddData(std::make_shared<DeckData>(Entry("Plain", 5)));

    EXPECT_EQ(data.GetDeckData("com.nq.deck.animals"), first);
    EXPECT_EQ(data.GetDeckDataShortId("aNiMaLs"), first);
    EXPECT_EQ(data.GetDeckDataShortId("Plain"), plain) << "an id without a dot is its own short id";
    // Only what follows the last dot is a short id; a longer tail finds nothing.
    EXPECT_FALSE(data.GetDeckDataShortId("Deck.Animals"));
    EXPECT_EQ(data.GetDeckIdFromIdx("3"), "com.nq.Deck.Animals");
    // An unknown index gives an empty string and no error.
    EXPECT_EQ(data.GetDeckIdFromIdx("4"), "");

    data.RemoveDeck("COM.nq.deck.animals");
    EXPECT_FALSE(data.GetDeckData("com.nq.Deck.Animals"));
    // Removal ends the lookup by full id, while the entry under the short id stays.
    EXPECT_TRUE(data.DecksByShortID.contains("Animals"));
}

// Adds one source of a title at a time, from the weakest to the strongest, and sees each win over
// those before it. The version list is checked here as well.
TEST_F(DeckDataTest, APlayersDeckIsTitledByItsFolderThenByThePlayerThenByTheGame) {
    const ILocalizationStrings& strings = LocalizationStrings::English();
    CustomDeckData custom(Entry("com.nq.Deck.BuildYourOwn1"));
    EXPECT_EQ(custom.GetTitle(Language::ENGLISH, strings), strings.BYOTitle);
    // True although no Spanish data was put in: the player's cards do not depend on a language
    // folder.
    EXPECT_TRUE(custom.HasCardsLoaded(Language::SPANISH));
    custom.SetCustomTitle("Our jokes");
    EXPECT_EQ(custom.GetTitle(Language::ENGLISH, strings), "Our jokes");
    auto english = std::make_shared<LocalizedDeckData>(LocalizedDeckData{.language = "en", .title = "Folder title"});
    custom.localizedDeckData["en"] = english;
    EXPECT_EQ(custom.GetTitle(Language::ENGLISH, strings), "Folder title");

    ContentVersionList versions;
    // An id that is not listed has version 0, which is below the versions that deck lists give.
    EXPECT_EQ(versions.GetVersion("a"), 0);
    versions.versionList = {{"a", 2}, {"a", 3}};
    versions.Init();
    EXPECT_EQ(versions.GetVersion("a"), 3) << "the later entry counts";
    EXPECT_FALSE(versions.isDirty());
    // Sets the version it already has, so the dirty mark asserted next comes from the call itself
    // and not from a changed number.
    versions.SetVersion("a", 3);
    EXPECT_TRUE(versions.isDirty()) << "even when nothing changed";
}

// First checks what is written, then what is read. A path inside the data folder is stored
// relative to it, and a path from another folder is led back by its tail if that tail names a file
// here.
TEST_F(DeckDataTest, StoredPathsLeadToTheirFilesInWhicheverFolderTheDataNowLies) {
    const auto folder = dataFolder.Path();
    const std::string id = "com.nq.Dovia.Brisko.Deck.BuildYourOwn01";
    for (const auto& name : {id + "Cover.png", std::string("com.nq.Deck.Animals/Back.png")}) {
        std::filesystem::create_directories((folder / name).parent_path());
        // The files must exist, because a path whose file is not found keeps its stored form, as
        // the "gone.png" case shows. One byte will do, since nothing decodes them.
        WriteFileAtomically(folder / name, Bytes{1});
    }

    // What this version writes is relative, and reads back as the full path in the folder.
    CustomDeckSerializedData custom;
    custom.customCoverPath = (folder / (id + "Cover.png")).string();
    const Json written = ParseJson(StoredJson::Write(custom));
    EXPECT_EQ(written["customCoverPath"], id + "Cover.png");
    DeckData deck(Entry("com.nq.Deck.Animals"));
    deck.backTexturePath = (folder / "com.nq.Deck.Animals/Back.png").string();
    deck.bannerTexturePath = "/usr/share/pictures/banner.png";
    const Json data = ParseJson(StoredJson::Write(deck));
    EXPECT_EQ(data["backTexturePath"], "com.nq.Deck.Animals/Back.png");
    EXPECT_EQ(data["bannerTexturePath"], "/usr/share/pictures/banner.png") << "a file elsewhere keeps its path";
    EXPECT_EQ(StoredAndReadBack(deck)->backTexturePath, deck.backTexturePath);

    // What earlier versions wrote: full paths into the folder the data lay in then.
    for (const auto& [stored, expected] : std::initializer_list<std::pair<std::string, std::filesystem::path>>{
             {"/home/ana/.local/share/brisko/" + id + "Cover.png", folder / (id + "Cover.png")},
             {"/old/brisko/com.nq.Deck.Animals/Back.png", folder / "com.nq.Deck.Animals/Back.png"},
             {(folder / (id + "Cover.png")).string(), folder / (id + "Cover.png")},
             {id + "Cover.png", folder / (id + "Cover.png")},
             {"/old//brisko/com.nq.Deck.Animals/Back.png", folder / "com.nq.Deck.Animals/Back.png"},
             {"/old/brisko/../../com.nq.Deck.Animals/Back.png", folder / "com.nq.Deck.Animals/Back.png"},
             {"/home/ana/.local/share/brisko/gone.png", "/home/ana/.local/share/brisko/gone.png"},
             {"", ""}}) {
        CustomDeckSerializedData read;
        // Doubled braces stand for single ones in the format, so the text read is an object with
        // this one key. For "/old/brisko/com.nq.Deck.Animals/Back.png" the tail
        // "com.nq.Deck.Animals/Back.png" is the one that names a file here.
        StoredJson::Read(Format(R"({{"customCoverPath": "{0}"}})", stored), read);
        EXPECT_EQ(read.customCoverPath, expected.string()) << stored;
    }

    // A deck's package may bring a "data.json" of its own, whose path of very many folders costs no more than a
    // short one: only a tail that a path can hold is tried.
    std::string deep;
    // Makes a path of 40,000 characters, far beyond the 4096 that Linux takes for one.
    for (int level = 0; level < 20'000; ++level) deep += "/a";
    for (const auto& [stored, expected] : std::initializer_list<std::pair<std::string, std::filesystem::path>>{
             {deep + "/com.nq.Deck.Animals/Back.png", folder / "com.nq.Deck.Animals/Back.png"},
             {deep + "/gone.png", deep + "/gone.png"}}) {
        DeckData read(Entry("com.nq.Deck.Animals"));
        StoredJson::Read(Format(R"({{"backTexturePath": "{0}"}})", stored), read);
        // Prints only the last 40 characters on failure; both paths are much longer, so the
        // subtraction cannot go below zero.
        EXPECT_EQ(read.backTexturePath, expected.string()) << stored.substr(stored.size() - 40);
    }
}

}  // namespace
