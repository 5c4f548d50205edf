/*
 * Checks the text helpers along with some small neighbours: a keyed list, ranged random draws,
 * status codes read from replies and lists of callbacks. The tests call the helpers directly and
 * share no state. Many inputs sit on an edge, such as an absent string, a digit run too long for
 * an int or a list emptied while it runs, so an expectation that has to change here means changed
 * behaviour for callers.
 */
#include "framework/data/text_utils.h"

#include "framework/collections/simple_random.h"
#include "framework/data/action_extensions.h"
#include "framework/data/keyed_lists.h"
#include "framework/data/random_extensions.h"
#include "framework/data/web_request_extensions.h"
#include "support/world_test.h"

using namespace Norvane;
using testing::ElementsAre;

namespace {

/// Hands out a fixed sequence.
class FixedRandom final : public IRandom {
public:
    explicit FixedRandom(std::vector<int> values) : values(std::move(values)) {}
    // The position wraps round modulo the size, so the list must hold at least one value.
    int Next() override { return values[next++ % values.size()]; }
    Value GetSeed() const override { return {}; }
    void SetSeed(const Value& /*value*/) override {}

private:
    std::vector<int> values;
    std::size_t next = 0;
};

TEST(TextUtils, NaturalOrderCountsDigitRunsByValue) {
    using TextUtils::CompareNaturalAscending;
    // Results are compared for equality, so the comparer must return exactly -1, 0 or 1. The
    // number in x99999999999 does not fit 32 bits, yet has to sort after x5. An absent string
    // sorts after a present one, and two absent ones are equal.
    const std::vector<std::tuple<std::optional<std::string_view>, std::optional<std::string_view>, int>> cases = {
        {"file2", "file10", -1}, {"file10", "file2", 1},     {"item", "item1", -1},
        {"1abc", "abc", -1},     {"x5", "x99999999999", -1}, {"File7", "file7", 0},
        {std::nullopt, "a", 1},  {"a", std::nullopt, -1},    {std::nullopt, std::nullopt, 0},
    };
    for (const auto& [a, b, expected] : cases)
        EXPECT_EQ(CompareNaturalAscending(a, b), expected) << a.value_or("(absent)") << " / " << b.value_or("(absent)");
    // Asks only for a difference; which case sorts first is left open.
    EXPECT_NE(TextUtils::CompareNaturalAscendingCaseSensitive("File7", "file7"), 0);
}

TEST(TextUtils, TextsAreFilledCutAndCased) {
    EXPECT_EQ(TextUtils::ReturnCommonPart({"interstate", "internal", "interval"}), "inter");
    EXPECT_EQ(TextUtils::ReturnCommonPart({"apple", "pear"}), "");
    EXPECT_EQ(TextUtils::ReturnCommonPart({"alone"}), "alone");
    EXPECT_EQ(TextUtils::ReturnCommonPart({}), "");

    // The key names the count that picks a form: 0 takes the first, 1 the second.
    EXPECT_EQ(TextUtils::HandlePlurarl("<cards:card:cards> left", {{"cards", 0}}), "cards left");
    EXPECT_EQ(TextUtils::HandlePlurarl("<cards:card:cards> left", {{"cards", 1}}), "card left");
    // Tags are filled in map order and a later one also sees text that an earlier one put in: {a}
    // turns into {b}, then both turn into x.
    EXPECT_EQ(TextUtils::FillTags("{a} and {b}", OrderedMap<std::string, std::string>{{"{a}", "{b}"}, {"{b}", "x"}}),
              "x and x");

    EXPECT_EQ(TextUtils::ToCamelCase("Hello big WORLD"), "helloBigWorld");
    EXPECT_EQ(TextUtils::ToPascalCase("Hello big WORLD"), "HelloBigWorld");
    EXPECT_EQ(TextUtils::ToSnakeCase("Hello big WORLD"), "hello_big_world");
    EXPECT_EQ(TextUtils::ToSnakeCase(" \t"), "");
    EXPECT_EQ(StringExtensions::ToSentenceCase("helloBigWorld"), "Hello big world");
    EXPECT_EQ(StringExtensions::ToTitleCase("helloBigWorld"), "Hello Big World");
    EXPECT_THAT(TextUtils::SplitWithWhiteSpaces(" a\tb \r\nc "), ElementsAre("a", "b", "c"));
}

TEST(TextUtils, NumbersAreWrittenWithFixedDecimals) {
    const Culture& invariant = Culture::Invariant();
    // A float gets 8 decimals and a double 16, padded with zeros. Both inputs are exact in binary,
    // so no rounding blurs the digits.
    EXPECT_EQ(TextUtils::PreciseToString(1.5f, invariant), "1.50000000");
    EXPECT_EQ(TextUtils::PreciseToString(-0.25, invariant), "-0.2500000000000000");
    EXPECT_EQ(TextUtils::PreciseToString(1.5f, Culture::Named("es-ES")), "1,50000000");
    EXPECT_EQ(TextUtils::ToGeneralString(1e15, 15), "1E+15");
    EXPECT_EQ(TextUtils::ToGeneralString(1e-5, 7), "1E-05");
    // Seven digits hide the float's error; widened to double, 0.1f is about 0.10000000149.
    EXPECT_EQ(TextUtils::ToGeneralString(0.1f, 7), "0.1");
}

TEST(TextUtils, SmallRecordsAndHelpers) {
    DictionaryStringString pairs;
    pairs.SetSpecialKeyValue("lang", "en");
    // Pushed directly to get a duplicate key. The next set must change the first match and leave
    // this entry alone.
    pairs.contents.push_back({"lang", "second"});
    pairs.SetSpecialKeyValue("lang", "es");
    EXPECT_EQ(pairs.contents[0].Value, "es");
    EXPECT_EQ(pairs.contents[1].Value, "second");
    EXPECT_EQ(pairs.GetSpecialKeyValue("missing"), std::nullopt);

    FixedRandom random({7, 12, 0});
    EXPECT_EQ(IRandomExtensions::Range(random, 0, 10), 7);
    EXPECT_EQ(IRandomExtensions::Range(random, 5, 5), 5);  // draws nothing
    // The width of this range overflows an int. Getting 12 also proves that the empty range before
    // it drew nothing, or the value here would be 0.
    EXPECT_EQ(IRandomExtensions::Range(random, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::min() + 12);

    Http::Reply reply;
    EXPECT_EQ(WebDownloadExtensions::GetStatusCode(std::nullopt), -1);
    EXPECT_EQ(WebDownloadExtensions::GetStatusCode(reply), 200);
    // The first run of digits counts, which here is the 1 of the protocol version, not 404.
    reply.error = "HTTP/1.1 404 Not Found";
    EXPECT_EQ(WebDownloadExtensions::GetStatusCode(reply), 1);
    reply.error = "404 Not Found";
    EXPECT_EQ(WebDownloadExtensions::GetStatusCode(reply), 404);
    reply.error = "no digits";
    EXPECT_EQ(WebDownloadExtensions::GetStatusCode(reply), -1);
    // Too large for an int, so it is reported like a text without digits.
    reply.error = "code 99999999999";
    EXPECT_EQ(WebDownloadExtensions::GetStatusCode(reply), -1);
}

TEST(TextUtils, CallbacksMayChangeTheListTheyAreCalledFrom) {
    std::vector<Callback<>> callbacks;
    int calls = 0;
    const auto owner = std::make_shared<Object>();
    callbacks.push_back(Bind(owner, [&] {
        ++calls;
        callbacks.clear();
    }));
    callbacks.push_back(Bind(owner, [&] { ++calls; }));
    // The first callback empties the list, so the step to the second finds no such index and
    // raises the error. The second never runs, which leaves the count at 1.
    EXPECT_ERROR(ActionExtensions::ExecuteAll(callbacks), IndexOutOfRange);
    EXPECT_EQ(calls, 1);
}

}  // namespace
