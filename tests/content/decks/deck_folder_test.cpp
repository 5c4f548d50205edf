/*
 * Writes small deck folders by hand and runs the disk commands on them directly, without a deck
 * list, a package or a loading manager. MakeDeck creates the files and a config entry, Load runs
 * the loading command with that entry, and the tests then delete or add files and load again to
 * learn where each value came from. The later tests cover what is loaded only on demand: the back,
 * the overlay and a deck's sounds.
 */
#include "content/decks/disk_commands.h"
#include "content/decks/install/load_deck_data_from_disk_command.h"
#include "content/decks/load_cards_from_disk_command.h"
#include "content/decks/save_object_to_disk_command.h"
#include "content/images/animated_texture.h"
#include "content/remote/deck_config.h"
#include "content/remote/game_statics.h"
#include "engine/base/application.h"
#include "engine/render/sprite.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"
#include "framework/animation/action_manager.h"
#include "framework/ui/sound/sfx_utils.h"
#include "framework/ui/sound/sound_manager.h"
#include "product/sound_id.h"
#include "support/world_test.h"

using namespace Brisko;
using Result = BaseCommand::Result;
namespace fs = std::filesystem;

namespace {

// The body goes in as it is, so callers must give well-formed XML.
std::string Plist(const std::string& body) {
    return R"(<?xml version="1.0"?><plist version="1.0"><dict>)" + body + "</dict></plist>";
}

// The value is passed on unchecked, which lets a test write a colour with too few parts.
std::string ColorKey(const char* key, const char* value) {
    return Format("<key>{0}</key><string>{1}</string>", key, value);
}

/// Deck folders made by hand, read as start-up and the screens read them.
class DeckFolderTest : public Testing::WorldTest {
protected:
    // Stands in for the game's own timers: some commands here report only after a delay.
    DeckFolderTest() { Spawn<ActionManager>(); }

    /// A folder of a cover of `side` pixels square, a back and whatever else is given.
    std::shared_ptr<DeckData> MakeDeck(const std::string& id, int side,
                                       const std::vector<std::pair<std::string, std::string>>& files = {}) {
        const fs::path folder = dataFolder / id;
        fs::create_directories(folder);
        // Real pictures, since the cover is decoded on loading. Being fully transparent they stay
        // small at whatever size a test asks for.
        WriteFileAtomically(folder / "Cover.png", EncodePng(Picture::Transparent(side, side)));
        WriteFileAtomically(folder / "Back.png", EncodePng(Picture::Transparent(4, 4)));
        // Written after the cover and the back, so a given file of the same name would replace the
        // one made above.
        for (const auto& [name, content] : files) {
            fs::create_directories((folder / name).parent_path());
            WriteFileAtomically(folder / name, content);
        }
        // The entry is kept in the fixture for Load, so a test works with the folder of its latest
        // MakeDeck.
        entry = std::make_shared<DeckConfig>(0);
        entry->deckId = id;
        return std::make_shared<DeckData>(entry);
    }

    // The command is executed directly, so its result is there on return. The reason is written
    // only when the command gives one; otherwise the caller's variable keeps its old value.
    Result Load(const std::shared_ptr<DeckData>& deck, LoadDeckDataFromDiskCommand::FailReason* reason = nullptr) {
        LoadDeckDataFromDiskCommand load(entry, deck);
        load.Execute();
        StepFrames();  // for its stored copy, which is written beside the main thread
        if (reason && load.failReason) *reason = *load.failReason;
        return load.result;
    }

    std::shared_ptr<DeckConfig> entry;
};

// Loads the same folder repeatedly while files are taken away: first complete, then without its
// plists, then without its back, then not there at all.
TEST_F(DeckFolderTest, TheAdditionsOverrideTheDeckAndTheFirstLoadLeavesAStoredCopy) {
    const auto deck =
        MakeDeck("com.nq.Deck.Skyfarer", 8,
                 {{"Deck.plist", Plist(ColorKey("DeckTextColor", "255,0,0") + ColorKey("CardColorPass", "0,255,0") +
                                       "<key>PlayInOrder</key><true/>")},
                  {"Additions/Additions.plist",
                   Plist(ColorKey("DeckTextColor", "0,0,255,255") + ColorKey("CardColorPass", "10,20"))},
                  {"es.lproj/Deck.strings", Plist("<key>DeckTitle</key><string>Cielo</string>")}});
    // The plist's "255,0,0" gives way to the additions' "0,0,255,255", which reads as 0, 0, 1, 1.
    // The additions win even when their value is unusable: "10,20" undoes the plist's complete
    // "0,255,0".
    ASSERT_EQ(Load(deck), Result::Success);
    EXPECT_EQ(deck->deckTextColor, ColorWrapper(Color{0, 0, 1, 1})) << "the additions win";
    EXPECT_FALSE(deck->cardColorPass.inited) << "a colour of two parts is none";
    EXPECT_TRUE(deck->playInOrder);
    EXPECT_EQ(deck->cardColorNormal, ColorWrapper(Color::Black())) << "this deck's cards are black";
    EXPECT_EQ(deck->GetLocalizedData(Language::SPANISH)->title, "Cielo");
    EXPECT_FALSE(deck->GetLocalizedData(Language::ENGLISH));
    // The deck has only an "es.lproj" folder, so there is no English data for the command to fill.
    EXPECT_FALSE(LoadCardsFromDiskCommand(deck, Language::ENGLISH).IsValid()) << "the deck has no English";

    const fs::path folder = dataFolder / "com.nq.Deck.Skyfarer";
    ASSERT_TRUE(fs::exists(folder / "data.json"));
    // With both plists gone, the colour and the order of play can come only from data.json.
    fs::remove(folder / "Deck.plist");
    fs::remove(folder / "Additions/Additions.plist");
    const auto again = std::make_shared<DeckData>(entry);
    ASSERT_EQ(Load(again), Result::Success);
    EXPECT_EQ(again->deckTextColor, deck->deckTextColor) << "read from the stored copy";
    EXPECT_TRUE(again->playInOrder);
    EXPECT_EQ(again->GetLocalizedData(Language::SPANISH)->title, "Cielo");

    // data.json and the cover are still there, so the folder counts as corrupted and not as
    // missing, in spite of its stored values.
    fs::remove(folder / "Back.png");
    LoadDeckDataFromDiskCommand::FailReason reason{};
    EXPECT_EQ(Load(std::make_shared<DeckData>(entry), &reason), Result::Failed);
    EXPECT_EQ(reason, LoadDeckDataFromDiskCommand::FailReason::DeckCorrupted) << "a deck needs its back";
    fs::remove_all(folder);
    EXPECT_EQ(Load(std::make_shared<DeckData>(entry), &reason), Result::Failed);
    EXPECT_EQ(reason, LoadDeckDataFromDiskCommand::FailReason::DeckMissing);
}

// The replacement is for good: the large files are deleted once their small copies exist, so a
// later launch with plenty of memory has only the small ones to show.
TEST_F(DeckFolderTest, WithLittleMemoryTheLargePicturesGiveWayToSmallCopiesForGood) {
    // A setting shared by the whole process, so it must be set before the load and is put back
    // further down.
    GameStatics::Current().lowMemoryMode = true;
    const auto deck = MakeDeck("com.nq.Deck.Small", 102, {{"en.lproj/CoverOverlay.png", ""}});
    ASSERT_EQ(Load(deck), Result::Success);
    const fs::path folder = dataFolder / "com.nq.Deck.Small";
    ASSERT_TRUE(deck->cover);
    // The cover shrinks to three quarters: 102 times 0.75 is 76.5, which becomes 76, where
    // rounding halves up would give 77.
    EXPECT_EQ(deck->cover->Width(), 76) << "76.5 rounds to the even neighbour";
    EXPECT_FALSE(fs::exists(folder / "Cover.png"));
    EXPECT_EQ(deck->backTexturePath, (folder / "BackSmall.png").string());
    EXPECT_FALSE(fs::exists(folder / "Back.png"));
    EXPECT_TRUE(fs::exists(folder / "en.lproj/CoverOverlay.png")) << "a picture that does not decode stays as it is";
    // The overlay file is empty. It is neither shown nor replaced, and the deck still loads.
    EXPECT_FALSE(deck->GetLocalizedData(Language::ENGLISH)->coverOverlay);

    GameStatics::Current().lowMemoryMode = false;
    const auto again = std::make_shared<DeckData>(entry);
    ASSERT_EQ(Load(again), Result::Success) << "the small copies serve on every later launch";
    EXPECT_EQ(again->cover->Width(), 76);
    log.Take(LogKind::Error);
}

// After the deck is loaded, each part is asked for by its own command, first while its files are
// absent or unneeded and then when it can work.
TEST_F(DeckFolderTest, PicturesAndSoundsOfADeckLoadWhenAScreenAsksForThem) {
    const fs::path sound =
        Application::PackagedAssetsPath() / "content/brisko-weekly-specials/appstore/android/appear.mp3";
    const auto deck = MakeDeck("com.nq.Deck.Loud", 4);
    ASSERT_EQ(Load(deck), Result::Success);
    EXPECT_FALSE(LoadTextureCommand(deck, LoadTextureCommand::GAME_OVERLAY).IsValid()) << "no additions";

    const auto soundManager = Spawn<SoundManager>();
    soundManager->soundList = std::make_shared<SoundList>();
    // Maps each sound to its file name without the ending, which may differ from the enum's name:
    // Countdown is looked for as "Tick".
    const std::map<SoundID, std::string> names = {{SoundID::GetReady, "Get Ready"}, {SoundID::Countdown, "Tick"}};
    LoadSoundFromDiskCommand withoutAdditions(deck, soundManager, names);
    withoutAdditions.Execute();
    EXPECT_EQ(withoutAdditions.result, Result::Failed);

    const fs::path additions = dataFolder / "com.nq.Deck.Loud/Additions";
    fs::create_directories(additions / "mp3");
    // A packaged sound is copied under the expected name, because the file has to decode.
    fs::copy_file(sound, additions / "mp3/Get Ready.mp3");
    fs::copy_file(sound, additions / "Tick.mp3");  // beside the "mp3" folder, so not looked at
    // Holds on to the list from before, both to compare the objects and to see that it stays
    // empty.
    const auto original = soundManager->soundList;
    LoadSoundFromDiskCommand sounds(deck, soundManager, names);
    sounds.Execute();
    EXPECT_EQ(sounds.result, Result::Success);
    EXPECT_NE(soundManager->soundList, original) << "a patched copy, so that the game's own list can come back";
    EXPECT_TRUE(soundManager->soundList->GetSounds(SFXUtils::EnumToString(SoundID::GetReady)));
    EXPECT_FALSE(soundManager->soundList->GetSounds(SFXUtils::EnumToString(SoundID::Countdown)));
    EXPECT_TRUE(original->sounds.empty());

    LoadBackTextureCommand back(deck);
    // Loading the deck gave only the path of the back, so there is still something to load here.
    ASSERT_TRUE(back.IsValid());
    back.Execute();
    EXPECT_TRUE(deck->back);
    EXPECT_FALSE(LoadBackTextureCommand(deck).IsValid()) << "the back is loaded once while it is held";

    WriteFileAtomically(additions / "words-scored-overlay@2x~iphone.png", EncodePng(Picture::Transparent(400, 500)));
    deck->customCustomizeOverlayIPhonePath = (additions / "words-scored-overlay@2x~iphone.png").string();
    const auto overlay = std::make_shared<LoadCustomOverlaySpriteCommand>(deck, true);
    overlay->Run();
    EXPECT_EQ(overlay->result, Result::NotSet) << "it reports a moment later";
    ASSERT_TRUE(StepUntil([&] { return overlay->result == Result::Success; }, 1));
    ASSERT_TRUE(deck->customCustomizeOverlayIPhoneSprite);
    EXPECT_EQ(deck->customCustomizeOverlayIPhoneSprite->border, Vec4(73, 85, 73, 227));

    const auto save = std::make_shared<SaveObjectToDiskCommand>(
        dataFolder / "saved.json", [] { return "{}"; }, 0.5f);
    // The file is written at once, but the report waits for the 0.5 seconds: still none after 0.4,
    // and there after 0.6.
    save->Run();
    EXPECT_TRUE(fs::exists(dataFolder / "saved.json"));
    StepSeconds(0.4f);
    EXPECT_EQ(save->result, Result::NotSet);
    StepSeconds(0.2f);
    EXPECT_EQ(save->result, Result::Success);
    log.Take(LogKind::Error);
}

}  // namespace
