#include "content/config/content_items_config.h"
#include "content/decks/event_game_deck_details.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

using RemoteConfigsTest = Testing::WorldTest;

TEST_F(RemoteConfigsTest, MissingPartsReadAsEmptyAndNothingNullIsHandedOut) {
    for (const char* document :
         {"{}", R"({"index": {"default": [null, {"name": "x", "type": "static"}]}})",
          R"({"items": {"x": null}, "index": {"default": [{"name": "x", "type": "abtest"}]}})"}) {
        SCOPED_TRACE(document);
        const auto config = ParseConfig<ContentItemsConfig>(document);
        ASSERT_TRUE(config);
        EXPECT_TRUE(config->Items.empty());
        EXPECT_TRUE(config->GetActiveDetails(DateTime::Now()).empty());
        EXPECT_FALSE(config->GetDetails("x", "no-such-section"));
        EXPECT_FALSE(config->GetDetails("x"));
    }
    log.Take(LogKind::Error);
    EXPECT_ERROR(ParseConfig<ContentItemsConfig>("<html>"), Format);
}

TEST_F(RemoteConfigsTest, ACopyKeepsItsNameButNotItsSourcesMediaOrLists) {
    const auto config = ParseConfig<ContentItemsConfig>(R"({
        "index": {"default": [{"name": "winter", "type": "static"}, {"name": "plain", "type": "static"}]},
        "items": {
            "plain": {"content-type": "decks-collection", "bg-image": "a.png", "end-date": "2030-01-01T00:00:00"},
            "winter": {"#COPY_ITEM": "plain", "bg-image": "b.png"}
        }})");
    const auto items = config->GetActiveDetails(DateTime::Now());
    ASSERT_EQ(items.size(), 2u);
    const auto& [copy, source] = std::pair(items[0], items[1]);
    EXPECT_EQ(copy->Name, "plain") << "a copy keeps its source's name";
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->BgImageURL, "b.png");
    EXPECT_EQ(source->BgImageURL, "a.png");
    EXPECT_EQ(copy->EndDate, source->EndDate);
    EXPECT_EQ(config->GetActiveDetails(DateTime::Now()).front(), copy) << "made once";

    source->BgImage = nullptr;
    source->AssetsLoaded = true;
    EXPECT_FALSE(copy->AssetsLoaded);
    EXPECT_EQ(copy->GetShowUntilDate(), DateTime(2030, 1, 1)) << "without a time limit, the end date";
}

TEST_F(RemoteConfigsTest, AnEventGameWithoutWordsShowsNoEventCardAndAnInvertedRangeUsesTheMinimum) {
    EventGameDeckDetails wordless(EventGameDeckDetails::State::PROGRESS_SIP, {}, 0, 0, {}, {});
    for (int card = 0; card < 20; ++card) EXPECT_FALSE(wordless.ShowEventCard());
    EXPECT_FALSE(wordless.IsEventCard("Owl"));

    EventGameDeckDetails inverted(EventGameDeckDetails::State::PROGRESS_SIP, {"Gem"}, 5, 2, {}, {});
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(inverted.IntervalBetweenEventCards(), 5);
    int shown = 0;
    for (int card = 0; card < 12; ++card) shown += inverted.ShowEventCard() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(inverted.IsEventCard("Gem"));
}

}  // namespace
