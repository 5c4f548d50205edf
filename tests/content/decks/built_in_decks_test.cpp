/*
 * Runs the start-up commands against the content packaged with the game, then measures what came
 * out: decks, cards, configs, pictures, fonts and sounds. Install builds up one registry step by
 * step: the deck list is registered, the version list goes into GameData, and the loading manager,
 * which is handed only the registry, fills GameData's decks. Relaunch starts again with an empty
 * registry and GameData over the same data folder, so a second launch knows only what the first
 * one left on the disk. Cards are not part of Install; a test loads them per deck and language
 * before it reads them.
 */
#include <set>

#include "content/assets/assets_hashes.h"
#include "content/assets/download_assets_commands.h"
#include "content/assets/get_asset_commands.h"
#include "content/config/carousel_config.h"
#include "content/config/content_items_config.h"
#include "content/config/deck_extensions_config.h"
#include "content/config/event_config.h"
#include "content/config/welcome_event_config.h"
#include "content/decks/custom_deck_data.h"
#include "content/decks/deck_data_loading_manager.h"
#include "content/decks/disk_commands.h"
#include "content/decks/format/deck_folder.h"
#include "content/decks/load_cards_from_disk_command.h"
#include "content/decks/version_list_commands.h"
#include "content/images/animated_texture.h"
#include "content/remote/download_config_commands.h"
#include "content/remote/download_deck_list_command.h"
#include "content/remote/game_statics.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/application.h"
#include "engine/base/text.h"
#include "engine/render/font.h"
#include "engine/render/resources.h"
#include "engine/storage/files.h"
#include "engine/ui/text.h"
#include "framework/animation/action_manager.h"
#include "framework/data/preferences_data_store.h"
#include "product/brisko_local_data.h"
#include "product/sound_id.h"
#include "support/world_test.h"

using namespace Brisko;
using Result = BaseCommand::Result;

namespace {

// A floor, not an exact count: it bounds the number of packaged decks and also the number of those
// with a full set of English cards, so one deck more breaks nothing.
constexpr std::size_t everydayDecks = 12;
constexpr std::size_t cardsInAnEverydayDeck = 100;
constexpr std::size_t cardsInAPrizeDeck = 50;  // the smaller decks that the event games award

/// Start-up's deck installation over the packaged content tree, as on a fresh phone without a network.
class BuiltInDecksTest : public Testing::WorldTest {
protected:
    // The base class is complete before this body runs, so there is already a world for Start to
    // spawn into.
    BuiltInDecksTest() { Start(); }

    // The base's relaunch has to come first, since Start spawns into the world it leaves. Decks
    // fetched before the call belong to the old GameData and must be looked up again.
    void Relaunch() {
        WorldTest::Relaunch();
        Start();
    }

    // Steps the world until the result leaves NotSet, for at most 120 seconds. A command that
    // never reports fails the expectation and still returns NotSet, so callers compare with
    // Success. The old result is not cleared here, and therefore each caller passes a newly made
    // command.
    Result Run(const std::shared_ptr<BaseCommand>& command) {
        command->Run();
        EXPECT_TRUE(StepUntil([&] { return command->result != Result::NotSet; }, 120)) << command->ToString();
        return command->result;
    }

    /// The deck list, then every deck.
    void Install() {
        // A failed ASSERT leaves only this helper, not the test that called it, which is why tests
        // check the number of decks or a deck pointer before they go on.
        const auto deckList = std::make_shared<DownloadDeckListCommand>();
        ASSERT_EQ(Run(deckList), Result::Success);
        // The manager below gets nothing but the registry, so the list has to be in it by then.
        // GameData was registered in Start.
        components->Register(deckList->deckConfigList);
        const auto versions =
            std::make_shared<LoadVersionListFromDiskCommand>(DeckDataLoadingManager::CONTENT_LIST_FILENAME);
        ASSERT_EQ(Run(versions), Result::Success);
        gameData->contentList = versions->contentList;
        gameData->contentList->Init();
        const auto manager = std::make_shared<DeckDataLoadingManager>(components);
        ASSERT_EQ(Run(std::make_shared<LoadDeckDataCommand>(components, manager)), Result::Success);
        StepFrames();  // the stored copies are written beside the main thread, which a frame waits for
    }

    // The player's own slots share the map with the packaged decks and are left out here. The
    // result is a new vector on each call, but its pointers lead to the live decks.
    std::vector<std::shared_ptr<DeckData>> PackagedDecks() const {
        std::vector<std::shared_ptr<DeckData>> packaged;
        for (const auto& [id, deck] : gameData->decks) {
            if (!deck->isCustomDeck) packaged.push_back(deck);
        }
        return packaged;
    }

    // Start replaces the two together. The registry holds the same GameData object, so what a
    // command changes through the registry is seen through gameData.
    std::shared_ptr<GameComponents> components;
    std::shared_ptr<GameData> gameData;

private:
    // Carries nothing over in memory from an earlier launch: the decks, the version list and the
    // registry are all new objects.
    void Start() {
        Spawn<ActionManager>();
        components = std::make_shared<GameComponents>();
        gameData = std::make_shared<GameData>();
        components->Register(gameData);
        components->Register(std::make_shared<BriskoLocalData>(std::make_shared<PreferencesDataStore>()));
    }
};

// Some rules hold for each deck and are checked in the loop; others, such as the number of full
// decks and the distinct colours, concern the whole set and are totalled in the loop and compared
// after it.
TEST_F(BuiltInDecksTest, EveryDeckInstallsAndPlaysInBothLanguages) {
    Install();
    const auto decks = PackagedDecks();
    ASSERT_GE(decks.size(), everydayDecks);
    // A tuple brings the ordering that std::set needs. Alpha is left out, so two decks that differ
    // only in transparency count as having the same colour.
    std::set<std::tuple<float, float, float>> colours;
    std::size_t fullDecks = 0;
    for (const auto& deck : decks) {
        SCOPED_TRACE(deck->deckId);
        EXPECT_TRUE(deck->isSuccessfullyLoaded);
        ASSERT_TRUE(deck->cover);
        EXPECT_TRUE(DeckFolder::HasFile(deck->backTexturePath));
        const Color colour = deck->cardColorNormal.color;
        colours.insert({colour.r, colour.g, colour.b});
        // Sounds are optional, so a deck without this folder skips the block. Where the folder
        // exists, each file in it must decode to more than zero length.
        if (const auto sounds = dataFolder / deck->deckId / "Additions/mp3"; DeckFolder::HasFolder(sounds)) {
            for (const auto& file : std::filesystem::directory_iterator(sounds)) {
                EXPECT_GT(Mp3Loader::LoadMp3(file.path())->Length(), 0) << file.path();
            }
        }
        for (const Language language : {Language::ENGLISH, Language::SPANISH}) {
            const auto localized = deck->GetLocalizedData(language);
            ASSERT_TRUE(localized);
            EXPECT_FALSE(localized->title.empty());
            EXPECT_FALSE(localized->deckDescription.empty());
            ASSERT_EQ(Run(std::make_shared<LoadCardsFromDiskCommand>(deck, language)), Result::Success);
            std::set<std::string> seen;
            for (const auto& card : localized->cards) {
                // insert gives false as its second value when the text is already there. "Owl "
                // and "owl" come to the same entry, so the later one is reported as a repeat.
                EXPECT_TRUE(seen.insert(ToLower(Trim(card->text))).second) << "twice: " << card->text;
            }
            EXPECT_GE(seen.size(), cardsInAPrizeDeck);
            // Only the English pass counts, so a deck adds one at most. With 14 decks of which 12
            // reach 100 different cards, the total is 12 and just passes.
            if (language == Language::ENGLISH && seen.size() >= cardsInAnEverydayDeck) ++fullDecks;
        }
    }
    EXPECT_GE(fullDecks, everydayDecks);
    // Equal sizes mean that no colour was inserted twice: 13 decks of which two share a colour
    // leave 12 entries and fail.
    EXPECT_EQ(colours.size(), decks.size()) << "each deck has its own colour";
    EXPECT_GE(gameData->decks.size(), decks.size() + 1) << "and there are slots for the player's own";

    const auto animals = gameData->GetDeckDataShortId("Animals");
    ASSERT_TRUE(animals);
    EXPECT_FALSE(animals->playInOrder);
    EXPECT_EQ(animals->customRoundLength, 60);
    EXPECT_TRUE(gameData->GetDeckDataShortId("Trending"));
}

// Covers decks whose look or rules differ from the rest, among them two of the player's own whose
// package brings everything but the cards.
TEST_F(BuiltInDecksTest, TheDecksWithRulesOfTheirOwnShipWithTheirPicturesAndTitles) {
    Install();
    const auto skyfarer = gameData->GetDeckDataShortId("Skyfarer");
    ASSERT_TRUE(skyfarer);
    EXPECT_EQ(skyfarer->cardColorNormal.color, Color::Black());
    ASSERT_TRUE(skyfarer->cardTextAttributes && skyfarer->cardTextAttributes->shadowColor.inited);

    // Two of the player's own come with a package: a cover, titles in both languages, and their rules.
    for (const char* shortId : {"BuildYourOwnCremlo", "BuildYourOwnStory"}) {
        SCOPED_TRACE(shortId);
        // The cast gives null for an unknown deck and also for one that is not a CustomDeckData,
        // so the one assertion below covers both.
        const auto own = std::dynamic_pointer_cast<CustomDeckData>(gameData->GetDeckDataShortId(shortId));
        ASSERT_TRUE(own);
        EXPECT_TRUE(own->isSuccessfullyLoaded);
        EXPECT_TRUE(own->hasAdditionalData);
        EXPECT_TRUE(own->cover);
        for (const Language language : {Language::ENGLISH, Language::SPANISH}) {
            const auto localized = own->GetLocalizedData(language);
            ASSERT_TRUE(localized);
            EXPECT_FALSE(localized->title.empty());
        }
        EXPECT_TRUE(own->customDeckSerializedData.cards.empty()) << "the player writes the cards";
    }
    EXPECT_TRUE(gameData->GetDeckDataShortId("BuildYourOwnCremlo")->isOnlyCorrectFinish);
    // The two decks must differ here, so a single default for all of the player's decks could not
    // satisfy both expectations.
    EXPECT_FALSE(gameData->GetDeckDataShortId("BuildYourOwnCremlo")->playInOrder);
    EXPECT_TRUE(gameData->GetDeckDataShortId("BuildYourOwnStory")->playInOrder);
}

// Shows that nothing was installed again by comparing the version list's text and the files' times
// before and after the relaunch, with no network count to go by.
TEST_F(BuiltInDecksTest, ASecondLaunchReadsTheFoldersAndTouchesNoPackage) {
    Install();
    const auto versions = ReadTextFile(dataFolder / DeckDataLoadingManager::CONTENT_LIST_FILENAME);
    const auto installed = PackagedDecks().size();
    ASSERT_GT(installed, 0u);
    // Serves as the time mark of the first launch: data.json is written after the package is
    // unpacked. The comparisons below need front() to give the same deck in both launches.
    const auto firstData = std::filesystem::last_write_time(dataFolder / PackagedDecks().front()->deckId / "data.json");

    Relaunch();
    Install();
    EXPECT_EQ(PackagedDecks().size(), installed);
    for (const auto& deck : PackagedDecks()) EXPECT_TRUE(deck->isSuccessfullyLoaded) << deck->deckId;
    EXPECT_EQ(ReadTextFile(dataFolder / DeckDataLoadingManager::CONTENT_LIST_FILENAME), versions);
    const auto cover = dataFolder / PackagedDecks().front()->deckId / "Cover.png";
    EXPECT_TRUE(DeckFolder::HasFile(cover));
    // At most rather than equal, because Deck.plist is on the disk before the values read from it
    // are stored. A time later than the mark would mean a second unpacking.
    EXPECT_LE(std::filesystem::last_write_time(dataFolder / PackagedDecks().front()->deckId / "Deck.plist"), firstData)
        << "the package was not unpacked again";
    EXPECT_EQ(std::filesystem::last_write_time(dataFolder / PackagedDecks().front()->deckId / "data.json"), firstData)
        << "nor its values written again";
}

// The order matters: decks first, then the configs, then the links from events to decks, then the
// hashes, and only then a fetch for each item. The pictures and sounds are looked at once all the
// fetches have run.
TEST_F(BuiltInDecksTest, EveryPictureAndSoundThatAConfigNamesIsThere) {
    Install();
    const Ref<GameData> data = gameData;
    using namespace GameStatics;
    for (const CommandPtr& load : std::vector<CommandPtr>{
             std::make_shared<DownloadContentItemsConfigCommand>(GetContentItemsConfigUrl(), data),
             std::make_shared<DownloadEventsConfigCommand>(GetEventConfigUrl(), data),
             std::make_shared<DownloadCarouselConfigCommand>(GetCarouselConfigUrl(), data),
             std::make_shared<DownloadWelcomeEventConfigCommand>(GetWelcomeEventConfigUrl(), data),
             std::make_shared<DownloadDeckExtensionsConfigCommand>(GetDeckExtensionsConfigUrl(), data)}) {
        // Stops at the first config that fails, as the loops below go through each config's
        // pointer.
        ASSERT_EQ(Run(load), Result::Success) << load->ToString();
    }
    // Needs both the installed decks and the event config. The check of each event's DeckData
    // below depends on it.
    gameData->LinkEventDecks();
    ASSERT_EQ(Run(std::make_shared<GetAssetsHashesCommand>()), Result::Success);

    std::vector<CommandPtr> fetches;
    for (const auto& item : gameData->contentItemsConfig->GetAllDetailsWithAlternates()) {
        fetches.push_back(std::make_shared<DownloadContentItemsAssetsCommand>(ContentItemsAssetsUrl(), item));
    }
    for (const auto& item : gameData->eventConfig->GetAllDetailsWithAlternates()) {
        fetches.push_back(std::make_shared<DownloadEventAssetsCommand>(EventAssetsUrl(), item));
        EXPECT_TRUE(item->DeckData) << item->Name << " names a deck that is installed";
    }
    for (const auto& item : gameData->carouselConfig->GetAllDetailsWithAlternates()) {
        fetches.push_back(std::make_shared<DownloadCarouselAssetsCommand>(CarouselAssetsUrl(), item, data));
    }
    for (const auto& item : gameData->welcomeEventConfig->GetAllDetailsWithAlternates()) {
        // With an empty name the address built below would be that of the folder alone, so such an
        // item is stopped before its fetch is made.
        ASSERT_FALSE(item->BackgroundImageURL.empty());
        // The callback captures its own copy of item, because it is called long after the loop's
        // reference has ended.
        fetches.push_back(std::make_shared<GetAnimatedTextureCommand>(
            WelcomeEventAssetsUrl() + item->BackgroundImageURL, "assets", false,
            Unowned([item](std::shared_ptr<AnimatedTexture> image) { item->BackgroundImage = std::move(image); })));
    }
    // Guards against an empty pass: configs that parse to no items would leave nothing to fetch
    // and nothing to fail.
    ASSERT_GT(fetches.size(), 10u);
    for (const CommandPtr& fetch : fetches) EXPECT_EQ(Run(fetch), Result::Success) << fetch->ToString();
    EXPECT_THAT(log.Take(LogKind::Error), testing::IsEmpty());

    for (const auto& item : gameData->contentItemsConfig->GetAllDetailsWithAlternates()) {
        // Compares two truths, so it works both ways: a named picture must have arrived, and an
        // item that names none must not hold one.
        EXPECT_EQ(item->BgImage != nullptr, !item->BgImageURL.empty()) << item->Name;
        EXPECT_EQ(item->Music != nullptr, !item->MusicURL.empty()) << item->Name;
    }
    for (const auto& item : gameData->welcomeEventConfig->GetAllDetailsWithAlternates()) {
        EXPECT_TRUE(item->BackgroundImage) << item->Name;
    }
    for (const auto& [shortId, extension] : gameData->deckExtensionsConfig->GetItems()) {
        EXPECT_TRUE(gameData->GetDeckDataShortId(shortId)) << shortId << " extends a deck that is installed";
    }
}

// Measures each card twice with the deck's own font and size: its words one by one without
// wrapping against the width, then the whole text with wrapping against the height.
TEST_F(BuiltInDecksTest, EveryCardFitsTheRoundsCardWithoutBreakingAWord) {
    // The word's room on the card of a round, which fills the sideways screen less its margins.
    const Vec2 wordBox{1280 - 2 * 48, 720 * 0.6f};
    constexpr float usualCardFontSize = 120;
    Install();
    const auto label = Spawn<Text>();
    // The box is 1184 wide (1280 less two margins of 48) and 432 high (720 times 0.6). The label
    // needs this width before the wrapped height means anything.
    label->Owner()->SetSizeDelta(wordBox);
    for (const auto& deck : PackagedDecks()) {
        SCOPED_TRACE(deck->deckId);
        label->font = deck->cardCopyFontFileName.empty()
                          ? Resources::LoadFont("display")
                          : Font::Load(dataFolder / deck->deckId / "Additions" / deck->cardCopyFontFileName);
        ASSERT_TRUE(label->font);
        // A size of zero or less counts as not given: 0 leads to 120, while 96 stays 96.
        label->fontSize =
            deck->cardCopyFontSizePad > 0 ? static_cast<float>(deck->cardCopyFontSizePad) : usualCardFontSize;
        for (const Language language : {Language::ENGLISH, Language::SPANISH}) {
            ASSERT_EQ(Run(std::make_shared<LoadCardsFromDiskCommand>(deck, language)), Result::Success);
            for (const auto& card : deck->GetLocalizedData(language)->cards) {
                // Set anew for each card, since the card before left wrapping on. With wrapping
                // on, a word that is too wide could be hidden by a break within it.
                label->wrap = false;
                for (const auto& word : Split(card->text, " ")) {
                    label->text = std::string(word);
                    EXPECT_LE(label->PreferredWidth(), wordBox.x) << "too wide a word: " << card->text;
                }
                label->wrap = true;
                label->text = card->text;
                EXPECT_LE(label->PreferredHeight(), wordBox.y) << "too many lines: " << card->text;
            }
        }
    }
}

// Needs no world, as it only reads packaged files. The enum's names are the file names, so a sound
// added to SoundID without its file fails here.
TEST(BuiltInSoundsTest, EverySoundOfTheGameIsPackagedAndTheCountdownIsOneTick) {
    constexpr float longestTick = 1;  // seconds: it plays once for each second of the countdown
    for (const auto& entry : EnumEntries<SoundID>()) {
        const auto folder = Application::PackagedAssetsPath() / "sounds";
        const auto mp3 = folder / (std::string(entry.name) + ".mp3");
        const auto clip =
            AudioClip::FromFile(std::filesystem::exists(mp3) ? mp3 : folder / (std::string(entry.name) + ".wav"));
        ASSERT_TRUE(clip) << entry.name;
        // A clip can load and still hold next to nothing, hence the floor of 0.05 seconds in
        // addition to the check for null.
        EXPECT_GT(clip->Length(), 0.05f) << entry.name;
        if (entry.value == SoundID::Countdown) {
            EXPECT_LT(clip->Length(), longestTick);
        }
    }
}

}  // namespace
