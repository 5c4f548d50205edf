/*
 * Checks the rules that the remote configs share: how missing or null parts are read, how copied
 * items relate to their source, when an item is valid, and how texts become vectors, colours and
 * countdown settings. Each test parses inline JSON or calls a parser directly and compares the
 * values that come out. The last test turns to event deck details built from an empty word list
 * and from an inverted range. Absent data mostly reads as empty or zero, while some malformed text
 * raises a Format error.
 */
#include "content/config/config.h"
#include "content/config/content_items_config.h"
#include "content/decks/event_game_deck_details.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

using RemoteConfigsTest = Testing::WorldTest;

TEST_F(RemoteConfigsTest, MissingPartsReadAsEmptyAndNothingNullIsHandedOut) {
    // In turn: nothing at all, an index with a null entry and a name that has no item, and a null
    // item behind an A/B test that is not defined.
    for (const char* document :
         {"{}", R"({"index": {"default": [null, {"name": "x", "type": "static"}]}})",
          R"({"items": {"x": null}, "index": {"default": [{"name": "x", "type": "abtest"}]}})"}) {
        SCOPED_TRACE(document);
        const auto config = ParseConfig<ContentItemsConfig>(document);
        ASSERT_TRUE(config);
        EXPECT_TRUE(config->Items.empty());
        EXPECT_TRUE(config->GetActiveDetails(DateTime::Now()).empty());
        // The second argument names a section of the index; an unknown one gives null, as an
        // unknown item does.
        EXPECT_FALSE(config->GetDetails("x", "no-such-section"));
        EXPECT_FALSE(config->GetDetails("x"));
    }
    log.Take(LogKind::Error);
    // Missing parts are tolerated, but a text that is not JSON raises an error, so callers have to
    // handle both outcomes.
    EXPECT_ERROR(ParseConfig<ContentItemsConfig>("<html>"), Format);
}

TEST_F(RemoteConfigsTest, ACopyKeepsItsNameButNotItsSourcesMediaOrLists) {
    const auto config = ParseConfig<ContentItemsConfig>(R"({
        "index": {"default": [{"name": "winter", "type": "static"}, {"name": "plain", "type": "static"}]},
        "items": {
            "plain": {"content-type": "decks-collection", "bg-image": "a.png", "end-date": "2030-01-01T00:00:00"},
            "winter": {"#COPY_ITEM": "plain", "bg-image": "b.png"}
        }})");
    // The order follows the index, not "items": "winter" is listed first there, so items[0] is the
    // copy and items[1] its source.
    const auto items = config->GetActiveDetails(DateTime::Now());
    ASSERT_EQ(items.size(), 2u);
    const auto& [copy, source] = std::pair(items[0], items[1]);
    EXPECT_EQ(copy->Name, "plain") << "a copy keeps its source's name";
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->BgImageURL, "b.png");
    EXPECT_EQ(source->BgImageURL, "a.png");
    EXPECT_EQ(copy->EndDate, source->EndDate);
    // The same object comes back on a second call, so state set on a copy, such as its loaded
    // flag, lasts between calls.
    EXPECT_EQ(config->GetActiveDetails(DateTime::Now()).front(), copy) << "made once";

    source->BgImage = nullptr;
    source->AssetsLoaded = true;
    EXPECT_FALSE(copy->AssetsLoaded);
    EXPECT_EQ(copy->GetShowUntilDate(), DateTime(2030, 1, 1)) << "without a time limit, the end date";
}

TEST_F(RemoteConfigsTest, AnItemIsValidInsideItsDatesAndDailyWindowAndOutsideItsIgnoredPeriods) {
    // "night" starts later than it ends, which makes its window run across midnight.
    const auto config = ParseConfig<ContentItemsConfig>(R"({"index": {}, "items": {
        "night": {"daily-start-time": "22:00", "daily-end-time": "06:00"},
        "day": {"daily-start-time": "09:00", "daily-end-time": "17:00"},
        "dated": {"start-date": "2026-06-15T12:00:00", "end-date": "2026-06-20T12:00:00",
                  "ignore-during": [{"start-date": "2026-06-16T00:00:00", "end-date": "2026-06-17T00:00:00"}]},
        "off": {"active": false}}})");
    const auto at = [](int day, int hour, int minute = 0) { return DateTime(2026, 6, day, hour, minute); };
    // The edges differ by rule. A window across midnight leaves out both ends, so 22:00 and 06:00
    // are invalid, while "day" includes 09:00 and 17:00. Start and end dates are included too. An
    // ignored period covers only the time strictly between its ends: midnight on the 16th and on
    // the 17th are still valid.
    const std::tuple<const char*, DateTime, bool> cases[] = {
        {"night", at(15, 23), true},     {"night", at(15, 5), true},    {"night", at(15, 22), false},
        {"night", at(15, 6), false},     {"night", at(15, 12), false},  {"day", at(15, 9), true},
        {"day", at(15, 17), true},       {"day", at(15, 8, 59), false}, {"day", at(15, 17, 1), false},
        {"dated", at(15, 12), true},     {"dated", at(20, 12), true},   {"dated", at(15, 11, 59), false},
        {"dated", at(20, 12, 1), false}, {"dated", at(16, 0), true},    {"dated", at(16, 12), false},
        {"dated", at(17, 0), true},      {"off", at(15, 12), false},
    };
    for (const auto& [name, time, valid] : cases) {
        EXPECT_EQ(config->FindItem(name)->IsValid(time), valid) << name << " at " << time.ToString("dd HH:mm");
    }
    const auto day = config->FindItem("day");
    // A set flag overrides dates and windows, and an empty optional hands the decision back to
    // them.
    day->SetValid(false);
    EXPECT_FALSE(day->IsValid(at(15, 12)));
    day->SetValid(std::nullopt);
    EXPECT_TRUE(day->IsValid(at(15, 12)));
}

TEST_F(RemoteConfigsTest, VectorsAndColoursReadTheirTextsAndAnythingElseGivesZero) {
    // Exactly two numbers are needed, so three give zero. The outer characters are not compared
    // with parentheses, and "[4,5]" reads as well as "(4,5)".
    const std::pair<std::string, Vec2> vectors[] = {{"(1.5,-2)", {1.5f, -2}}, {"", {}},         {"(", {}}, {"()", {}},
                                                    {"(1,2,3)", {}},          {"[4,5]", {4, 5}}};
    for (const auto& [text, vector] : vectors) EXPECT_EQ(Config::ParseVector2(text), vector) << text;
    // Two parts of which one is not a number raise an error; they do not fall back to zero.
    EXPECT_ERROR(Config::ParseVector2("(a,2)"), Format);

    // The prefix is optional. Three digits are taken over 15, so the 8 in "F80" is 8/15, and six
    // or eight over 255, with alpha last. Other lengths or non-hex digits give the clear colour.
    const std::pair<std::string, Color> colours[] = {{"0xFF8000", {1, 128.0f / 255, 0, 1}},
                                                     {"F80", {1, 8.0f / 15, 0, 1}},
                                                     {"FF800080", {1, 128.0f / 255, 0, 128.0f / 255}},
                                                     {"0x12345", Color::Clear()},
                                                     {"GG0000", Color::Clear()}};
    for (const auto& [text, colour] : colours) {
        const ColorWrapper read = Config::ParseColor(text);
        // The flag is set even for unreadable text, so it cannot be used to detect a bad colour.
        EXPECT_TRUE(read.inited) << text;
        EXPECT_EQ(read.color, colour) << text;
    }
}

TEST_F(RemoteConfigsTest, ACountdownTakesItsPhoneAndPadValuesEachFromItsOwnKey) {
    // The raw string needs its own delimiter, because values such as "(1,2)" contain a parenthesis
    // followed by a quote, which would end a plain one.
    const auto timer = ConfigNode::Parse(R"json({"card-offset": {"phone": "(1,2)", "pad": "(3,4)"}, "card-angle": 5,
        "style": {"text-offset": {"phone": "(6,7)", "pad": "(8,9)"}, "font-size": {"phone": 10, "pad": 11}}})json")
                           .As<CountdownTimerData>();
    EXPECT_EQ(timer.CardOffsetPhone, Vec2(1, 2));
    EXPECT_EQ(timer.CardAngle, 5);
    ASSERT_TRUE(timer.Style);
    EXPECT_EQ(timer.Style->textOffsetPhone, Vec2(6, 7));
    EXPECT_EQ(timer.Style->textOffsetPad, Vec2(8, 9));
    // FontSizePad holds the sizes for both devices, phone as well as pad.
    EXPECT_EQ(timer.Style->FontSizePad.Phone, 10);
    EXPECT_EQ(timer.Style->FontSizePad.Pad, 11);

    const auto bare = ConfigNode::Parse(R"({"style": {"font-size": {"pad": 12}}})").As<CountdownTimerData>();
    EXPECT_EQ(bare.CardOffsetPhone, Vec2());
    ASSERT_TRUE(bare.Style);
    EXPECT_EQ(bare.Style->FontSizePad.Phone, 0) << "a missing key leaves its value at zero";
    EXPECT_EQ(bare.Style->FontSizePad.Pad, 12);
}

TEST_F(RemoteConfigsTest, AnEventGameWithoutWordsShowsNoEventCardAndAnInvertedRangeUsesTheMinimum) {
    EventGameDeckDetails wordless(EventGameDeckDetails::State::PROGRESS_SIP, {}, 0, 0, {}, {});
    for (int card = 0; card < 20; ++card) EXPECT_FALSE(wordless.ShowEventCard());
    EXPECT_FALSE(wordless.IsEventCard("Owl"));

    EventGameDeckDetails inverted(EventGameDeckDetails::State::PROGRESS_SIP, {"Gem"}, 5, 2, {}, {});
    // The range runs from 5 down to 2, and every draw returns the minimum, 5.
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(inverted.IntervalBetweenEventCards(), 5);
    int shown = 0;
    for (int card = 0; card < 12; ++card) shown += inverted.ShowEventCard() ? 1 : 0;
    // Five ordinary cards come before each event card, so 12 calls show it at 6 and 12. A gap of 2
    // would have given four.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(inverted.IsEventCard("Gem"));
}

}  // namespace
