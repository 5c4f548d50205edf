/*
 * Checks how each kind of remote config chooses its items and reads its own fields: content items,
 * events, the carousel and the welcome events. Each test parses inline JSON and asks the config
 * for the active, matching or named items. The outcome depends on the order of the index, the
 * current time, and state set on items afterwards, such as a validity flag or a cooldown. One test
 * also follows an event into the deck details that decide when an event card is dealt and which
 * words score. The fixture publishes its component registry, through which the tests swap the
 * player's group and set the first-launch flag.
 */
#include "content/config/carousel_config.h"
#include "content/config/content_items_config.h"
#include "content/config/event_config.h"
#include "content/config/welcome_event_config.h"
#include "content/decks/deck_data.h"
#include "content/decks/event_game_deck_details.h"
#include "content/images/animated_texture.h"
#include "content/remote/deck_config.h"
#include "engine/storage/picture.h"
#include "framework/data/date_time_provider.h"
#include "framework/data/preferences_data_store.h"
#include "product/ab_resources.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

/// The marketing service, placing the player in one group of every test.
class FixedGroup final : public Object, public IAbResources {
public:
    explicit FixedGroup(std::string group) : group(std::move(group)) {}
    // The arguments are ignored, so whichever resource a config asks about, the answer is the same
    // group. The tests use it as a key into the "values" of an A/B test.
    std::string GetResource(const std::string&, const std::string&, const std::string&) const override { return group; }

private:
    std::string group;
};

class ConfigKindsTest : public Testing::WorldTest {
protected:
    ConfigKindsTest() {
        components->Register(std::make_shared<BriskoLocalData>(std::make_shared<PreferencesDataStore>()));
        ComponentsProvider::Shared()->components = components;
    }

    std::shared_ptr<GameComponents> components = std::make_shared<GameComponents>();
};

TEST_F(ConfigKindsTest, AnABTestCopiesTheItemOfThePlayersGroupAndAMissingGroupGivesNothing) {
    // The index entry leads to the test, the player's group picks one of its values, and that
    // value names an item and the fields to override. Here "control" takes "plain" and replaces
    // its two colours with one.
    const std::string document = R"({
        "index": {"default": [{"name": "colours", "type": "abtest", "alternates": [{"name": "plain", "type": "static"}]}]},
        "abtests": {"colours": {"swrve-resource-uid": "r1", "values": {
            "control": {"name": "plain", "overrides": {"particle-colors": ["FF0000"]}},
            "empty": {"name": ""}}}},
        "items": {"plain": {"particle-image": "p.png", "particle-colors": ["00FF00", "0000FF"]}}})";
    // No group service is registered yet, which is the case of a player who has not been placed.
    const auto control = ParseConfig<ContentItemsConfig>(document);
    const auto items = control->GetActiveDetails(DateTimeProvider::GetTimeNow());
    ASSERT_EQ(items.size(), 1u) << "a player the service has not placed is in \"control\"";
    EXPECT_EQ(items[0]->Name, "plain");
    // An override replaces a list and does not add to it: one colour remains, where appending
    // would give three.
    ASSERT_EQ(items[0]->ParticleColors.size(), 1u);
    EXPECT_EQ(items[0]->ParticleColors[0], ColorWrapper(Color{1, 0, 0, 1}));
    EXPECT_EQ(items[0]->ParticleImageURL, "p.png") << "what the group leaves alone is the item's";
    // The overrides went onto a copy, so the item itself still has both of its colours.
    EXPECT_EQ(control->FindItem("plain")->ParticleColors.size(), 2u);

    // "treatment" is no key of the test's values, while "empty" is one. Both give an empty list,
    // although the alternate "plain" would be valid by itself.
    for (const char* group : {"treatment", "empty"}) {
        components->Register(std::make_shared<FixedGroup>(group));
        EXPECT_TRUE(ParseConfig<ContentItemsConfig>(document)->GetActiveDetails(DateTimeProvider::GetTimeNow()).empty())
            << group << ": its alternates are not tried either";
        // The service is removed before the next round, so each group is the only one registered
        // while its config is read.
        components->Unregister(components->Get<FixedGroup>());
    }
}

TEST_F(ConfigKindsTest, ContentItemsReadTheirKindsExactlyAndTheMenuCanForgetWhatItHid) {
    // Item keys are case-sensitive, so "Footer" and "footer" are two items. "Footer" is not in the
    // index and is reached only by name or as the source of "copy".
    const auto config = ParseConfig<ContentItemsConfig>(R"({
        "index": {"default": [{"name": "none", "type": "static"}, {"name": "footer", "type": "static"},
                              {"name": "copy", "type": "static"}]},
        "items": {"none": {"daily-start-time": "13:00", "daily-end-time": "14:00", "protocol-version": 2},
                  "Footer": {"content-type": "Footer", "protocol-version": 1},
                  "footer": {"content-type": "new-bundle-lineup-footer",
                             "event-card-sound": {"Moon": ["a.mp3", "b.mp3"], "Sun": ["c.mp3"]}},
                  "copy": {"#COPY_ITEM": "Footer"}}})");
    using Type = ContentItemsConfig::ContentType;
    // An item without a content type counts as a particle effect, whereas a text that matches no
    // kind exactly, such as "Footer", becomes UNKNOWN.
    EXPECT_EQ(config->FindItem("none")->Type, Type::PARTICLE_EFFECT);
    EXPECT_EQ(config->FindItem("Footer")->Type, Type::UNKNOWN);
    EXPECT_EQ(config->FindItem("footer")->Type, Type::FOOTER);
    EXPECT_FALSE(config->FindItem("none")->ProtocolVersionMatch);
    EXPECT_TRUE(config->FindItem("Footer")->ProtocolVersionMatch);
    // Leaving the protocol version out counts as a mismatch, just like the 2 of "none"; the 1 of
    // "Footer" matches.
    EXPECT_FALSE(config->FindItem("footer")->ProtocolVersionMatch);
    // The lists under each card are flattened into one entry per sound, so "Moon" with two files
    // appears twice.
    std::vector<std::pair<std::string, std::string>> sounds;
    for (const auto& sound : config->FindItem("footer")->ProgressEventCardSounds)
        sounds.emplace_back(sound.CardName, sound.EventSoundURL);
    EXPECT_THAT(sounds, testing::ElementsAre(testing::Pair("Moon", "a.mp3"), testing::Pair("Moon", "b.mp3"),
                                             testing::Pair("Sun", "c.mp3")));
    EXPECT_FALSE(config->ActiveContentTypeExists(Type::PARTICLE_EFFECT)) << "outside its daily window at noon";
    // The footer counts as active although its protocol version does not match, so callers who
    // care about the version have to check that flag themselves.
    EXPECT_TRUE(config->ActiveContentTypeExists(Type::FOOTER));

    const auto footer = config->FindItem("footer");
    const auto copy = config->GetDetails("copy");
    footer->SetValid(false);
    copy->SetValid(false);
    // Both pointers were taken before the reset, so it clears the flag on the objects already
    // handed out, the copy included.
    config->ResetItemsValidFlag();
    EXPECT_TRUE(footer->IsValid(DateTimeProvider::GetTimeNow()));
    EXPECT_TRUE(copy->IsValid(DateTimeProvider::GetTimeNow())) << "copies are rebuilt with the menu too";
}

TEST_F(ConfigKindsTest, AnEventGoesToTheFirstDeckItNamesAndEventGamesDealTheirCards) {
    const auto events = ParseConfig<EventConfig>(R"({
        "index": {"default": [{"name": "late", "type": "static"}, {"name": "first", "type": "static"},
                              {"name": "second", "type": "static"}, {"name": "ab", "type": "static"}]},
        "items": {"late": {"deck-name": "com.nq.Deck.Owls", "start-date": "2030-01-01T00:00:00"},
                  "first": {"deck-name": "com.nq.Deck.Owls", "gameplay-mode": "jarnick"},
                  "second": {"deck-name": "com.nq.Deck.Owls"},
                  "ab": {"#COPY_ITEM": "first", "asset-export-progress-animation": "p.png"}}})");
    auto entry = std::make_shared<DeckConfig>(0);
    entry->deckId = "com.nq.Deck.Owls";
    DeckData owls(entry);
    // Three events name this deck directly. "late" is passed over because it starts in 2030, and
    // "first" stands before "second" in the index.
    EXPECT_EQ(events->MatchDeck(owls), events->FindItem("first"));
    // Only the case of one letter changes, from "Deck" to "deck", and that is enough to match no
    // event.
    entry->deckId = "com.nq.deck.owls";
    EXPECT_FALSE(events->MatchDeck(DeckData(entry))) << "the deck is named exactly";
    const auto copy = events->GetDetails("ab");
    EXPECT_EQ(copy->ExportProgressAnimationURL, "p.png");
    EXPECT_EQ(copy->GameplayMode, "jarnick");
    EXPECT_EQ(events->FindItem("first")->ExportProgressAnimationURL, "");

    // The two 3s are the least and greatest number of ordinary cards between event cards, so the
    // gap is fixed. Three calls answer no and the fourth yes, which puts event cards at calls 4
    // and 8.
    EventGameDeckDetails every3(EventGameDeckDetails::State::PROGRESS_SIP, {"Gem"}, 3, 3, {}, {}, {"Gem"});
    std::string answers;
    for (int card = 0; card < 8; ++card) answers += every3.ShowEventCard() ? 'E' : '.';
    EXPECT_EQ(answers, "...E...E");
    EXPECT_FALSE(every3.IsScoringWord("gem")) << "scoring words are compared exactly";
    // A range of 0 to 0 switches event cards off; it does not deal one on every call.
    EventGameDeckDetails never(EventGameDeckDetails::State::PROGRESS_SIP, {"Gem"}, 0, 0, {}, {});
    for (int card = 0; card < 10; ++card) EXPECT_FALSE(never.ShowEventCard());
    EXPECT_TRUE(never.IsScoringWord("Anything")) << "without scoring words every word scores";

    const auto picture =
        std::make_shared<AnimatedTexture>(Apng::Decode(EncodePng(Picture::Transparent(2, 2))), "default");
    // The map holds only the default picture. A treasure hunt falls back to it for "Map", while a
    // progress event returns null for a word without a picture of its own.
    const ImageMap pictures = {{TreasureHuntDeckDetails::DEFAULT_ITEM, picture}};
    TreasureHuntDeckDetails hunt(EventGameDeckDetails::State::TREASURE_HUNT, {"Map", "Key"}, 1, 1, {}, pictures);
    EventGameDeckDetails progress(EventGameDeckDetails::State::PROGRESS_SIP, {"Map", "Key"}, 1, 1, {}, pictures);
    const auto card = hunt.GetCardTexture("Map");
    ASSERT_TRUE(card);
    EXPECT_NE(card, picture) << "a player of its own";
    EXPECT_FALSE(progress.GetCardTexture("Map"));
    // A treasure hunt scores by the event words still on its list and ignores case, unlike the
    // scoring words compared above.
    EXPECT_TRUE(hunt.IsScoringWord("map"));
    hunt.RemoveEventWordFromList("Map");
    EXPECT_FALSE(hunt.IsScoringWord("Map"));
    EXPECT_TRUE(hunt.IsEventCard("Map")) << "a collected word is still an event card";
    hunt.RemoveEventWordFromList("Key");
    // With a gap of 1 an event card would be due by the second call, so five refusals show that a
    // hunt with no words left deals none.
    for (int card = 0; card < 5; ++card) EXPECT_FALSE(hunt.ShowEventCard());
}

TEST_F(ConfigKindsTest, TheCarouselAndTheWelcomeEventsPickByNameWindowAndCooldown) {
    const auto carousel = ParseConfig<CarouselConfig>(R"({
        "index": {"default": [{"name": "deck-a", "type": "static", "alternates": [{"name": "x", "type": "static"}]},
                              {"name": "deck-b", "type": "static", "alternates": [{"name": "off", "type": "static"},
                                                                                 {"name": "y", "type": "static"}]},
                              {"name": "other", "type": "static", "alternates": [{"name": "z", "type": "static"}]}]},
        "items": {"deck-a": {"content-type": "Deck"}, "deck-b": {"content-type": "deck"}, "other": {},
                  "x": {}, "y": {}, "z": {}, "off": {"active": false}}})");
    EXPECT_EQ(carousel->FindItem("deck-a")->ContentType, CarouselConfig::ContentType::UNKNOWN);
    EXPECT_EQ(carousel->FindItem("deck-b")->ContentType, CarouselConfig::ContentType::DECK);
    EXPECT_THAT(log.Take(LogKind::Log), testing::Contains("unknown carousel content type: \"Deck\""));
    // The argument is a prefix of index names, so "z" under "other" is left out. Under "deck-b"
    // the inactive "off" is skipped and "y" is taken.
    auto alternates = carousel->GetItemAlternateList("deck-");
    std::vector<std::string> names;
    for (; !alternates.empty(); alternates.pop()) names.push_back(alternates.front()->Name);
    EXPECT_THAT(names, testing::ElementsAre("x", "y"));

    components->Get<BriskoLocalData>()->SetFirstLaunch(true);
    // The order of the index decides. "switched-off" is inactive and the window of "evening" is
    // closed at the test's time, which leaves "first" as the earliest candidate.
    const auto welcome = ParseConfig<WelcomeEventConfig>(R"({
        "index": {"default": [{"name": "switched-off", "type": "static"}, {"name": "evening", "type": "static"},
                              {"name": "first", "type": "static"}, {"name": "second", "type": "static"}]},
        "items": {"switched-off": {"active": false},
                  "evening": {"daily-start-time": "18:00", "daily-end-time": "23:00"},
                  "first": {"inactive-on-first-app-launch": true, "time-limit": {"duration": 60}},
                  "second": {"time-limit": {"duration": 60}}}})");
    const auto first = welcome->GetActiveItem();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name, "first") << "the first launch does not count here";

    const DateTime now = DateTimeProvider::GetTimeNow();
    first->SetCooldownDate(now + TimeSpan::FromHours(1));
    ASSERT_TRUE(welcome->GetActiveItem());
    EXPECT_EQ(welcome->GetActiveItem()->Name, "second") << "the first is resting";
    first->SetCooldownDate(now - TimeSpan::FromSeconds(1));
    EXPECT_EQ(welcome->GetActiveItem(), first);
    // Marking the item as seen starts its time limit. The same one-hour cooldown that hid it above
    // now has no effect, because a running limit is checked ahead of the cooldown.
    first->SetSeenDate();
    first->SetCooldownDate(now + TimeSpan::FromHours(1));
    EXPECT_EQ(welcome->GetActiveItem(), first) << "while its time limit runs it is shown, cooldown or not";
}

}  // namespace
