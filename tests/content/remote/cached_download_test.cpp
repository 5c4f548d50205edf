/*
 * Checks how downloaded texts and lists are cached, checked for changes, repaired and read. The
 * cache tests serve a text, run a command, and compare its result with the requests that the
 * server saw and with the encrypted copy on disk. A HEAD alone means that the copy was used, a
 * HEAD and a GET that it was replaced. The deck list tests feed property lists to the deserializer
 * or through the whole download, and check which entries are kept, in what order, and how many.
 * Relaunch separates runs that should behave like separate launches of the game.
 */
#include "content/config/content_items_config.h"
#include "content/content_test.h"
#include "content/decks/game_data.h"
#include "content/remote/cache_data_remote_command.h"
#include "content/remote/deck_config_xml_deserializer.h"
#include "content/remote/download_config_commands.h"
#include "content/remote/download_deck_list_command.h"
#include "content/remote/encryption.h"
#include "content/remote/game_statics.h"
#include "content/remote/last_modified.h"
#include "engine/base/application.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "engine/storage/preferences.h"

using namespace Brisko;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Result = BaseCommand::Result;

namespace {

constexpr const char* versionPath = "/brisko-version/appstore/android/version.txt";
constexpr const char* deckListPath = "/brisko/com.nq.Dovia.Brisko.Decks.plist";

// Wraps the entries in the smallest property list that the deserializer accepts; with an empty
// string it is well formed but names no deck.
std::string DeckList(const std::string& entries) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>Decks</key><array>)" + entries +
           "</array></dict></plist>";
}

// Nothing is escaped, so an id or extra text must already be valid inside XML. The extra text is a
// run of key and value elements that join the entry's own dict.
std::string Entry(const std::string& id, const std::string& more = {}) {
    return "<dict><key>DeckIdentifier</key><string>" + id + "</string>" + more + "</dict>";
}

class CachedDownloadTest : public Testing::ContentTest {
protected:
    // Makes a fresh command for each run, because the tests read the outcome from its fields
    // afterwards and old values must not linger there.
    std::shared_ptr<DownloadMinVersionCommand> MinVersion() {
        return std::make_shared<DownloadMinVersionCommand>(3, 1);
    }
    std::filesystem::path CacheFile() const { return dataFolder / "version.txt"; }
};

TEST_F(CachedDownloadTest, AnUnchangedTextIsReadFromItsCopyAfterOneHead) {
    server.Put(versionPath, R"({"version": "0.9.0", "privacyPolicy": 3})");
    auto first = MinVersion();
    EXPECT_EQ(Run(first), Result::Success);
    EXPECT_EQ(first->minVersion, "0.9.0");
    // Without a copy there is nothing to compare, so no HEAD comes first.
    EXPECT_THAT(server.TakeRequests(), ElementsAre(std::string("GET ") + versionPath));
    const std::string stored = ReadTextFile(CacheFile());
    EXPECT_EQ(Encryption::Decrypt(stored), R"({"version": "0.9.0", "privacyPolicy": 3})");
    // The file is encrypted, and a flag kept under the address records that.
    EXPECT_EQ(Preferences::GetInt("encrypted_" + first->url), 1);

    Relaunch();
    auto second = MinVersion();
    EXPECT_EQ(Run(second), Result::Success);
    // No GET was sent, so this 3 can only have come from the stored copy's privacyPolicy.
    EXPECT_EQ(second->gdprVersion, 3);
    EXPECT_THAT(server.TakeRequests(), ElementsAre(std::string("HEAD ") + versionPath));

    server.Put(versionPath, R"({"version": "0.9.1"})");
    Relaunch();
    auto third = MinVersion();
    EXPECT_EQ(Run(third), Result::Success);
    EXPECT_EQ(third->minVersion, "0.9.1");
    // The HEAD shows that the text has changed, and only then is the body fetched.
    EXPECT_THAT(server.TakeRequests(),
                ElementsAre(std::string("HEAD ") + versionPath, std::string("GET ") + versionPath));
}

TEST_F(CachedDownloadTest, APercentEncodedTextIsDecodedBeforeItIsReadAndKept) {
    server.Put(versionPath, "%7B%22version%22%3A%222.4.0%22%2C%22privacyPolicy%22%3A3%7D");
    auto command = MinVersion();
    EXPECT_EQ(Run(command), Result::Success);
    EXPECT_EQ(command->minVersion, "2.4.0");
    EXPECT_EQ(command->gdprVersion, 3);
    // The copy holds the decoded text, so reading it later needs no second decoding.
    EXPECT_EQ(Encryption::Decrypt(ReadTextFile(CacheFile())), R"({"version":"2.4.0","privacyPolicy":3})");
}

TEST_F(CachedDownloadTest, WithTheHostDownTheCopyServesAndWithoutOneTheCommandFails) {
    server.Put(versionPath, R"({"version": "0.9.0"})");
    EXPECT_EQ(Run(MinVersion()), Result::Success);
    // From here on no request is answered, so what the commands return must come from disk.
    server.Stop();

    Relaunch();
    auto offline = MinVersion();
    EXPECT_EQ(Run(offline), Result::Success);
    EXPECT_EQ(offline->minVersion, "0.9.0");
    EXPECT_EQ(log.Take(LogKind::Error).size(), 4u) << "the first try and three more";

    // With the copy gone as well there is nothing to fall back on. The reason is then
    // DownloadError, while an answer that arrives but cannot be used gives DataParsingError.
    std::filesystem::remove(CacheFile());
    auto nothing = MinVersion();
    EXPECT_EQ(Run(nothing), Result::Failed);
    EXPECT_EQ(nothing->errorReason, RemoteCommad::ErrorReason::DownloadError);
    log.Take(LogKind::Error);
}

TEST_F(CachedDownloadTest, ADamagedCopyIsDroppedAndFetchedAfresh) {
    server.Put(versionPath, R"({"version": "0.9.0"})");
    // The comma operator runs the download first, so the file exists by the time it is read.
    const std::string good = (Run(MinVersion()), ReadTextFile(CacheFile()));
    // The cases break at different stages: nothing at all, valid base64 of only three bytes, text
    // that is not base64, a copy cut in half, and one that decrypts well but holds no JSON.
    const std::vector<std::string> damaged = {"", "AAAA", "not base64 at all!", good.substr(0, good.size() / 2),
                                              Encryption::Encrypt("<html>hello</html>")};
    for (const std::string& copy : damaged) {
        WriteFileAtomically(CacheFile(), copy);
        // Empties the server's record, so that the comparison below sees the requests of this run
        // alone.
        server.TakeRequests();
        auto command = MinVersion();
        EXPECT_EQ(Run(command), Result::Success) << copy;
        EXPECT_EQ(command->minVersion, "0.9.0");
        // The text on the host is unchanged, so the HEAD alone would have let the copy serve. The
        // GET follows because the copy turned out to be unreadable.
        EXPECT_THAT(server.TakeRequests(),
                    ElementsAre(std::string("HEAD ") + versionPath, std::string("GET ") + versionPath));
        EXPECT_EQ(Encryption::Decrypt(ReadTextFile(CacheFile())), R"({"version": "0.9.0"})");
    }
    log.Take(LogKind::Error);

    // A copy in another key reads as damage too.
    Settings::Set(Encryption::keySetting.Key(), std::string(32, 'k'));
    // The file on disk was written by the last round of the loop under the former key, and the
    // host's text is still the same, so only the failed decryption can cause the GET.
    auto rekeyed = MinVersion();
    EXPECT_EQ(Run(rekeyed), Result::Success);
    EXPECT_THAT(server.TakeRequests(),
                ElementsAre(std::string("HEAD ") + versionPath, std::string("GET ") + versionPath));
    log.Take(LogKind::Error);
}

TEST_F(CachedDownloadTest, AnUnusableAnswerFailsAndKeepsTheGoodCopy) {
    server.Put(versionPath, R"({"version": "0.9.0"})");
    Run(MinVersion());
    const std::string good = ReadTextFile(CacheFile());
    // Each answer is paired with the number of requests it should cost while a good copy is on
    // disk.
    const std::pair<std::string, std::size_t> answers[] = {
        {"", 2},                                     // empty: a head and a get
        {"Oops!", 2},                                // no version
        {"<html><body>Not found</body></html>", 5},  // could be one: asked again, a bounded number of times
    };
    for (const auto& [answer, requests] : answers) {
        server.Put(versionPath, answer);
        server.TakeRequests();
        auto command = MinVersion();
        EXPECT_EQ(Run(command), Result::Failed) << answer;
        EXPECT_EQ(command->errorReason, RemoteCommad::ErrorReason::DataParsingError);
        EXPECT_EQ(server.TakeRequests().size(), requests) << answer;
        // Encrypting the same text twice gives different bytes, so equal bytes show that the file
        // was left alone and not written again with the same content.
        EXPECT_EQ(ReadTextFile(CacheFile()), good);
    }
    log.Take(LogKind::Error);
}

TEST_F(CachedDownloadTest, OneFileNeverPassesForAnotherAddress) {
    const std::string indexPath = "/brisko-content-items/appstore/android/";
    server.Put(indexPath + "index-4.json", R"({"index": {"default": []}, "items": {}})");
    server.Put(indexPath + "index-9.json", R"({"index": {"nine": []}, "items": {}})");
    const auto gameData = std::make_shared<GameData>();
    // Returns the requests of this one load, since taking them also clears the record.
    const auto load = [&](const std::string& file) {
        EXPECT_EQ(Run(std::make_shared<DownloadContentItemsConfigCommand>(server.Url(indexPath + file), gameData)),
                  Result::Success);
        return server.TakeRequests();
    };
    load("index-4.json");
    load("index-9.json");
    const auto requests = load("index-4.json");
    // Both addresses share one cache file, which holds index-9 by now. A HEAD for index-4 could
    // match the date remembered from the first load and let the wrong text serve, so the command
    // must go straight to the GET.
    EXPECT_THAT(requests, ElementsAre("GET " + indexPath + "index-4.json"));
}

TEST_F(CachedDownloadTest, AConfigWhoseAnswerIsUnusableIsReadFromItsCopy) {
    const std::string path = "/brisko-content-items/appstore/android/index-4.json";
    server.Put(path, R"({"index": {"default": []}, "items": {}})");
    const auto gameData = std::make_shared<GameData>();
    const auto load = [&] {
        // Cleared before each run, so that a config found afterwards was set by that run and is
        // not left over from the one before.
        gameData->contentItemsConfig = nullptr;
        return Run(std::make_shared<DownloadContentItemsConfigCommand>(server.Url(path), gameData));
    };
    ASSERT_EQ(load(), Result::Success);
    const std::string good = ReadTextFile(dataFolder / GameStatics::CONTENT_ITMES_LIST_FILE_NAME);

    // An empty body, a page of HTML and JSON that breaks off. The minimum version command fails on
    // such answers, but here the command succeeds with the config from its copy.
    for (const char* answer : {"", "<html>Bad gateway</html>", R"({"index": )"}) {
        server.Put(path, answer);
        EXPECT_EQ(load(), Result::Success) << answer;
        ASSERT_TRUE(gameData->contentItemsConfig) << answer;
        EXPECT_TRUE(gameData->contentItemsConfig->Index.contains("default")) << answer;
        EXPECT_EQ(ReadTextFile(dataFolder / GameStatics::CONTENT_ITMES_LIST_FILE_NAME), good) << answer;
    }
    log.Take(LogKind::Error);
}

TEST_F(CachedDownloadTest, AnAnswerWithoutADateNeverMatches) {
    // An empty date is stored and the reply carries none, so a plain comparison would find them
    // equal. It must count as no match, or a host that sends no dates would never have its changes
    // noticed.
    LastModified::Store("https://h/a", "");
    EXPECT_FALSE(LastModified::Matches("https://h/a", Http::Reply{.status = 200}));
    LastModified::Store("https://h/a", "Mon, 01 Jun 2026 10:00:00 GMT");
    EXPECT_TRUE(LastModified::Matches(
        "https://h/a",
        Http::Reply{.status = 200, .headers = {{"Last-Modified", "Mon, 01 Jun 2026 10:00:00 GMT"}}, .body = {}}));
}

TEST(EncryptionTest, EachCopyHasItsOwnVectorAndAnEmptyTextIsRefused) {
    // The text has letters outside ASCII, so the round trip also covers characters of more than
    // one byte.
    const std::string a = Encryption::Encrypt("ñandú"), b = Encryption::Encrypt("ñandú");
    EXPECT_NE(a, b);
    EXPECT_EQ(Encryption::Decrypt(a), "ñandú");
    EXPECT_EQ(Encryption::Decrypt(b), "ñandú");
    // Empty input is an error in both directions and does not turn into an empty result.
    EXPECT_ERROR(Encryption::Encrypt(""), NullArgument);
    EXPECT_ERROR(Encryption::Decrypt(""), NullArgument);
}

class DeckListTest : public Testing::ContentTest {};

TEST_F(DeckListTest, EntriesKeepTheirPlacesAndIdsThatCannotNameAFolderAreSkipped) {
    // Eight entries stand at places 0 to 7. The five at 1, 2, 4, 5 and 6 have ids that are
    // refused, which leaves three decks.
    const auto decks = DeckConfigXMLDeserializer::DeserializeData(AsBytes(
        DeckList(Entry("com.nq.Dovia.Brisko.Deck.A", "<key>SectionID</key><string>new-decks</string>") + Entry("") +
                 Entry("..") + Entry("com.nq.Dovia.Brisko.Deck.B", "<key>SectionID</key><string>New-Decks</string>") +
                 Entry("a/b") + Entry(".") + Entry("versions") +
                 Entry("com.nq.Dovia.Brisko.Deck.C",
                       "<key>DisplayAfterDate</key><string>6/20/2026</string>"
                       "<key>AllowPlayingUntilDate</key><string>2026-07-01T10:30:00</string>"))));
    ASSERT_TRUE(decks);
    ASSERT_EQ(decks->size(), 3u);
    EXPECT_EQ((*decks)[0].deckIdx, "0");
    EXPECT_EQ((*decks)[0].sectionId, SectionIds::NewDecks);
    // The index is the place in the list as sent, with skipped entries counted: B comes second
    // among the kept decks but has index 3.
    EXPECT_EQ((*decks)[1].deckIdx, "3");
    // Section names are matched by case, so New-Decks is not new-decks. It falls back to None and
    // logs nothing, as the five errors below belong to the five skipped ids.
    EXPECT_EQ((*decks)[1].sectionId, SectionIds::None);
    EXPECT_EQ((*decks)[2].deckIdx, "7");
    // Both spellings of a date are read: month/day/year, which gives midnight, and the ISO form
    // with a time.
    EXPECT_EQ((*decks)[2].displayAfterDate, DateTime(2026, 6, 20));
    EXPECT_EQ((*decks)[2].allowPlayingUntilDate, DateTime(2026, 7, 1, 10, 30));
    EXPECT_EQ(log.Take(LogKind::Error).size(), 5u);
}

TEST_F(DeckListTest, AnIdThatNamesOneOfTheGamesOwnFoldersIsSkipped) {
    // A deck's folder is replaced whole when the deck is renewed: these would take the player's videos, the reports or
    // the folder a deck is unpacked in.
    std::string entries;
    for (const char* id : {"Captures", "downloads", "reports", "Shared", ".unpacking", ".links", "photo.jpg"})
        entries += Entry(id);
    // A usable id comes last, to show that the refused ones do not end the reading of the list.
    const auto decks =
        DeckConfigXMLDeserializer::DeserializeData(AsBytes(DeckList(entries + Entry("com.nq.Dovia.Brisko.Deck.A"))));
    ASSERT_TRUE(decks);
    ASSERT_EQ(decks->size(), 1u);
    EXPECT_EQ(decks->front().deckId, "com.nq.Dovia.Brisko.Deck.A");
    EXPECT_EQ(log.Take(LogKind::Error).size(), 7u);
}

TEST_F(DeckListTest, AnIdThatIsNoUtf8IsSkippedSoThatTheCachedListKeepsEveryDeck) {
    // Once cached, both ids would read back as the same one, and one deck would take the other's place.
    const auto decks = DeckConfigXMLDeserializer::DeserializeData(
        AsBytes(DeckList(Entry("com.nq.Dovia.Brisko.Deck.\xc3") + Entry("com.nq.Dovia.Brisko.Deck.\xff") +
                         Entry("com.nq.Dovia.Brisko.Deck.Ñandú"))));
    ASSERT_TRUE(decks);
    ASSERT_EQ(decks->size(), 1u);
    EXPECT_EQ(decks->front().deckId, "com.nq.Dovia.Brisko.Deck.Ñandú");
    EXPECT_EQ(log.Take(LogKind::Error).size(), 2u);

    DeckConfigList list;
    list.AddDecks(*decks);
    const std::string cached = list.Serialize();
    // Writing, reading and writing again must give the same text, or a cached list would drift
    // from launch to launch.
    EXPECT_EQ(DeckConfigList::Deserialize(cached)->Serialize(), cached);
}

TEST_F(DeckListTest, ABinaryListIsReadAndAWrongTypeIsAnError) {
    // {"Decks": [{"DeckIdentifier": "com.nq.Dovia.Brisko.Deck.Bin", "ContentVersion": "7", "SectionID": "hidden",
    //  "ExcludedFromFreeRoundAds": true}]} as a binary property list
    const std::vector<unsigned char> binary = {
        98,  112, 108, 105, 115, 116, 48,  48,  209, 1,   2,   85,  68,  101, 99,  107, 115, 161, 3,   212,
        4,   5,   6,   7,   8,   9,   10,  11,  94,  67,  111, 110, 116, 101, 110, 116, 86,  101, 114, 115,
        105, 111, 110, 94,  68,  101, 99,  107, 73,  100, 101, 110, 116, 105, 102, 105, 101, 114, 95,  16,
        24,  69,  120, 99,  108, 117, 100, 101, 100, 70,  114, 111, 109, 70,  114, 101, 101, 82,  111, 117,
        110, 100, 65,  100, 115, 89,  83,  101, 99,  116, 105, 111, 110, 73,  68,  81,  55,  95,  16,  28,
        99,  111, 109, 46,  110, 113, 46,  68,  111, 118, 105, 97,  46,  66,  114, 105, 115, 107, 111, 46,
        68,  101, 99,  107, 46,  66,  105, 110, 9,   86,  104, 105, 100, 100, 101, 110, 8,   11,  17,  19,
        28,  43,  58,  85,  95,  97,  128, 129, 0,   0,   0,   0,   0,   0,   1,   1,   0,   0,   0,   0,
        0,   0,   0,   12,  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   136};
    const auto decks = DeckConfigXMLDeserializer::DeserializeData(ByteView(binary));
    ASSERT_TRUE(decks && decks->size() == 1);
    EXPECT_EQ(decks->front().deckId, "com.nq.Dovia.Brisko.Deck.Bin");
    // The version is sent as a string and read as a number. An integer element in its place, as in
    // the list further down, raises an error.
    EXPECT_EQ(decks->front().contentVersion, 7);
    EXPECT_EQ(decks->front().sectionId, SectionIds::Hidden);
    EXPECT_TRUE(decks->front().excludedFromFreeRoundAds);

    EXPECT_TRUE(Testing::KindThrownBy([] {
        DeckConfigXMLDeserializer::DeserializeData(
            AsBytes(DeckList(Entry("x", "<key>ContentVersion</key><integer>3</integer>"))));
    }));
    // A list without the Decks key gives a null result and no exception, so callers have to test
    // the pointer before using it.
    EXPECT_FALSE(DeckConfigXMLDeserializer::DeserializeData(AsBytes(
        std::string(R"(<?xml version="1.0"?><plist version="1.0"><dict><key>Other</key><array/></dict></plist>)"))));
}

TEST_F(DeckListTest, TheCustomSlotsAreNumberedAndALaterEntryReplacesAnEarlier) {
    DeckConfigList list;
    // One BuildYourOwn entry stands for 50 numbered slots, and the two Trending entries share an
    // id, which makes 50 + 1 = 51 decks.
    DeckConfig custom(0), first(1), second(2);
    custom.deckId = "com.nq.Dovia.Brisko.Deck.BuildYourOwn";
    first.deckId = second.deckId = "com.nq.Dovia.Brisko.Deck.Trending";
    first.contentVersion = 1;
    second.contentVersion = 2;
    second.allowPlayingUntilDate = DateTime(2027, 1, 2, 3, 4, 5);
    list.AddDecks({custom, first, second});
    const auto all = list.AllDecks();
    ASSERT_EQ(all.size(), 51u);
    EXPECT_EQ(all.front()->deckId, "com.nq.Dovia.Brisko.Deck.BuildYourOwn01");
    EXPECT_EQ(all[49]->deckId, "com.nq.Dovia.Brisko.Deck.BuildYourOwn50");
    EXPECT_TRUE(all[49]->IsCustomDeck());
    // The entry added later wins, so version 2 remains. The short id is the part after the common
    // prefix, and its case matters.
    EXPECT_EQ(list.GetDeckShortId("Trending")->contentVersion, 2);
    EXPECT_FALSE(list.GetDeckShortId("trending"));

    const auto back = DeckConfigList::Deserialize(list.Serialize());
    // Still 51: the numbered slots are stored as they are and not expanded a second time on
    // reading.
    ASSERT_EQ(back->AllDecks().size(), 51u);
    EXPECT_EQ(*back->GetDeck(second.deckId), *list.GetDeck(second.deckId));
}

TEST_F(DeckListTest, AListOfThousandsOfDecksNamesOnlyAsManyAsOneListMayInstall) {
    const std::string prefix = "com.nq.Dovia.Brisko.Deck.";
    std::string entries = Entry(prefix + "BuildYourOwn");
    constexpr int listed = 5000;
    // Together with the 50 slots this names 5050 decks, far beyond the limit.
    for (int i = 0; i < listed; ++i) entries += Entry(Format("{0}D{1}", prefix, i));
    // An entry of a deck that is taken still replaces it.
    entries += Entry(prefix + "D0", "<key>ContentVersion</key><string>2</string>");
    server.Put(deckListPath, DeckList(entries));
    const auto command = std::make_shared<DownloadDeckListCommand>();
    ASSERT_EQ(Run(command), Result::Success);

    const auto taken = [](const DeckConfigList& list) {
        std::vector<std::string> ids;
        for (const auto& deck : list.AllDecks()) ids.push_back(deck->deckId);
        return ids;
    };
    const auto ids = taken(*command->deckConfigList);
    ASSERT_EQ(ids.size(), DeckConfigList::maxDecks);
    EXPECT_EQ(ids.front(), prefix + "BuildYourOwn01") << "in list order, the player's own slots among them";
    // The slots fill places 0 to 49, so the first plain deck is at 50. With a limit of 256, 206
    // plain decks fit, D0 to D205, and 256 - 51 gives that last number.
    EXPECT_EQ(ids[50], prefix + "D0");
    EXPECT_EQ(ids.back(), Format("{0}D{1}", prefix, DeckConfigList::maxDecks - 51));
    // The second D0 entry comes long after the list is full, yet it is applied, because it
    // replaces a deck and needs no new place.
    EXPECT_EQ(command->deckConfigList->GetDeck(prefix + "D0")->contentVersion, 2);
    EXPECT_THAT(log.Take(LogKind::Error),
                ElementsAre(Format("The deck list names {0} decks, more than the {1} that one list may install; the "
                                   "rest are left out.",
                                   listed + 50, DeckConfigList::maxDecks)));

    Relaunch();
    const auto cached = std::make_shared<DownloadDeckListCommand>();
    ASSERT_EQ(Run(cached), Result::Success);
    // The cached list must give the same decks in the same order, without choosing anew.
    EXPECT_EQ(taken(*cached->deckConfigList), ids);

    // A kept list that names more, written by an older version or by hand, is read no further.
    Engine::Json stored = Engine::ParseJson(cached->deckConfigList->Serialize());
    auto& kept = stored.at("serializedDeckData");
    for (int i = 0; i < 10; ++i) {
        // Copied before the push, which may move the array's elements and would leave a reference
        // to the first one dangling.
        Engine::Json extra = kept.front();
        extra["deckId"] = Format("{0}Extra{1}", prefix, i);
        kept.push_back(std::move(extra));
    }
    EXPECT_EQ(DeckConfigList::Deserialize(stored.dump())->AllDecks().size(), DeckConfigList::maxDecks);
}

TEST_F(DeckListTest, HundredsOfDecksBeforeTheCatalogueLeaveThePlayersDecksAndOwnSlotsInTheirPlaces) {
    const std::string prefix = "com.nq.Dovia.Brisko.Deck.";
    // Installed at an earlier launch, and one of the player's own decks written.
    WriteFileAtomically(dataFolder / "versions",
                        std::string_view(R"({"versionList": [{"deckId": "com.nq.Dovia.Brisko.Deck.Kept", )"
                                         R"("contentVersion": 1}]})"));
    WriteFileAtomically(dataFolder / (prefix + "BuildYourOwn07.json"), std::string_view(R"({"title": "Kept Safe"})"));

    std::string entries;
    // More than the whole limit of 256, so taking entries simply in order would leave no place for
    // the decks that follow.
    constexpr int hostile = 300;
    for (int i = 0; i < hostile; ++i) entries += Entry(Format("com.evil.Deck.H{0}", i));
    // Slots of another list's own, and a deck that only calls itself one of them.
    entries += Entry("com.evil.Deck.BuildYourOwn") + Entry("com.evil.Deck.BuildYourOwnFake");
    entries +=
        Entry(prefix + "Kept") + Entry(prefix + "Animals") + Entry(prefix + "BuildYourOwn") + Entry(prefix + "New");
    server.Put(deckListPath, DeckList(entries));
    const auto command = std::make_shared<DownloadDeckListCommand>();
    ASSERT_EQ(Run(command), Result::Success);

    const auto ids = [](const DeckConfigList& list) {
        std::vector<std::string> taken;
        for (const auto& deck : list.AllDecks()) taken.push_back(deck->deckId);
        return taken;
    };
    const DeckConfigList& list = *command->deckConfigList;
    // The list names 300 + 50 + 1 + 1 + 1 + 50 + 1 = 404 decks, the two BuildYourOwn entries
    // counting 50 each.
    ASSERT_EQ(list.AllDecks().size(), DeckConfigList::maxDecks);
    // The installed deck, the shipped one and every own slot, with the written one, at their places in the list.
    ASSERT_TRUE(list.GetDeck(prefix + "Kept"));
    // Places count entries, not slots: 0 to 299 are the first decks, 300 and 301 the two after
    // them, so Kept is at 302 and Animals at 303.
    EXPECT_EQ(list.GetDeck(prefix + "Kept")->deckIdx, Format("{0}", hostile + 2));
    ASSERT_TRUE(list.GetDeck(prefix + "Animals"));
    EXPECT_EQ(list.GetDeck(prefix + "Animals")->deckIdx, Format("{0}", hostile + 3));
    for (int slot = 1; slot <= 50; ++slot) {
        ASSERT_TRUE(list.GetDeck(Format("{0}BuildYourOwn{1:02}", prefix, slot))) << slot;
        EXPECT_TRUE(list.GetDeck(Format("com.evil.Deck.BuildYourOwn{0:02}", slot))) << slot;
    }
    // The rest of the room goes to the list's first entries, in its order.
    const auto taken = ids(list);
    EXPECT_EQ(taken.front(), "com.evil.Deck.H0");
    // Kept and Animals take 2 places and the two sets of slots 100, which leaves 256 - 102 = 154
    // for the list's first entries, H0 to H153.
    const int hostileTaken = static_cast<int>(DeckConfigList::maxDecks) - 2 - 100;
    EXPECT_EQ(taken[hostileTaken - 1], Format("com.evil.Deck.H{0}", hostileTaken - 1));
    EXPECT_EQ(taken[hostileTaken], "com.evil.Deck.BuildYourOwn01");
    EXPECT_FALSE(list.GetDeck(Format("com.evil.Deck.H{0}", hostileTaken)));
    // The name only begins like a slot, so no place is held for it, and the room is used up before
    // its turn comes. The same happens to New, which is neither installed nor shipped.
    EXPECT_FALSE(list.GetDeck("com.evil.Deck.BuildYourOwnFake"));
    EXPECT_FALSE(list.GetDeck(prefix + "New"));
    // Kept decks stay in list order, so the slots of the last entry but one close the list once
    // New is left out.
    EXPECT_EQ(taken.back(), prefix + "BuildYourOwn50");
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre(HasSubstr("names 404 decks, more than the 256")));

    Relaunch();
    const auto cached = std::make_shared<DownloadDeckListCommand>();
    ASSERT_EQ(Run(cached), Result::Success);
    EXPECT_EQ(ids(*cached->deckConfigList), taken);
}

TEST_F(DeckListTest, AnEmptyListIsAskedForAgainABoundedNumberOfTimes) {
    server.Put(deckListPath, DeckList(""));
    auto command = std::make_shared<DownloadDeckListCommand>();
    EXPECT_EQ(Run(command), Result::Failed);
    // An empty list may be a passing fault, so it is asked for again, but it ends after four
    // requests and does not go on for ever.
    EXPECT_EQ(server.TakeRequests().size(), 4u);
    // No copy is written for a failed list, or the next launch would start from an empty one.
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "deckList.json"));

    server.Put(deckListPath, DeckList(Entry("com.nq.Dovia.Brisko.Deck.A")));
    EXPECT_EQ(Run(std::make_shared<DownloadDeckListCommand>()), Result::Success);
    Relaunch();
    auto cached = std::make_shared<DownloadDeckListCommand>();
    EXPECT_EQ(Run(cached), Result::Success);
    // The earlier failure leaves nothing behind that stops a later good list from being fetched,
    // kept and read again.
    EXPECT_TRUE(cached->deckConfigList->GetDeck("com.nq.Dovia.Brisko.Deck.A"));
    log.Take(LogKind::Error);
}

}  // namespace
