/*
 * Checks the lenient JSON codec in both directions. Encoding must not depend on the current
 * culture and can indent, sort keys and limit how deep it indents. Decoding accepts stray or
 * missing commas and keeps what it read before a fault where it can. Both directions have a
 * nesting limit, and a round trip is also read by the strict parser.
 */
#include "framework/data/json_codec.h"

#include "engine/storage/json.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

TEST(JsonCodec, EncodesEveryKindOfValue) {
    // Spanish writes a decimal comma, so a number formatted by the current culture would show up
    // as "0,5".
    Culture::SetCurrent(Culture::Named("es-ES"));
    // Doubles keep 15 significant digits, so the float 0.1 shows its inexact tail once widened. A
    // byte is written as quoted text, unlike the wider integers, and a number used as a key stays
    // unquoted, which strict JSON does not allow.
    const std::vector<std::pair<Value, std::string>> cases = {
        {Value(), "null"},
        {Value("say \"hi\" / é"), R"("say \"hi\" / \u00e9")"},
        {Value("\t\n"), R"("\t\n")"},
        {Value(std::int64_t{-5}), "-5"},
        {Value(0.5), "0.5"},
        {Value(1e20), "1E+20"},
        {Value(0.1f), "0.100000001490116"},
        {Value(std::uint8_t{5}), R"("5")"},
        {MakeMap({{Value(1), Value(true)}}), "{1:true}"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(JSON::Encode(value), text) << text;
    Culture::SetCurrent(Culture::Invariant());

    const Value tree = MakeMap({{"b", MakeList({1, 2})}, {"a", 1}});
    // The flags after the value turn on indentation and key sorting. The last argument in the next
    // call limits indentation to one level, so the inner list stays on a single line.
    EXPECT_EQ(JSON::Encode(tree, true, true), "{\n\t\"a\":1,\n\t\"b\":[\n\t\t1,\n\t\t2\n\t]\n}");
    EXPECT_EQ(JSON::Encode(tree, true, false, 1), "{\n\t\"b\":[1,2],\n\t\"a\":1\n}");
    EXPECT_EQ(JSON::Encode(MakeMap(), true), "{\n}");
}

TEST(JsonCodec, DecodesLenientlyAndKeepsWhatWasRead) {
    const auto list = JSON::Decode("[1, null, 2]").AsList();
    ASSERT_TRUE(list);
    // The null is dropped, so later elements move up by one. Whole numbers without a minus sign
    // are read as unsigned.
    EXPECT_EQ(*list, (ValueList{Value(std::uint64_t{1}), Value(std::uint64_t{2})}));
    // The missing comma and the surplus ones are tolerated, and the later of two equal keys wins.
    EXPECT_EQ(JSON::Decode(R"({"k": 1 "k": 2,,})").AsMap()->at(Value("k")), Value(std::uint64_t{2}));

    // A number too large for its type becomes the largest double with its sign. That holds for
    // 2^64 too, although a double could represent it.
    const std::vector<std::pair<std::string, Value>> numbers = {
        {"-1e400", Value(-1.7976931348623157e308)},
        {"18446744073709551616", Value(1.7976931348623157e308)},
        {"-9", Value(std::int64_t{-9})},
        {"9", Value(std::uint64_t{9})},
        {"9.0", Value(9.0)},
    };
    for (const auto& [text, value] : numbers) EXPECT_EQ(JSON::Decode(text), value) << text;

    for (const char* broken : {"[1,2", R"({"key")", "", "   ", "tru", "1-2", "-"})
        EXPECT_TRUE(JSON::Decode(broken).IsAbsent()) << broken;
    // Here the fault lies in the inner list, so the outer one survives with what it had, the 1.
    // When the outer list itself breaks off, as in "[1,2" above, nothing comes back.
    const auto partial = JSON::Decode("[1,[2").AsList();
    ASSERT_TRUE(partial);
    EXPECT_EQ(*partial, ValueList{Value(std::uint64_t{1})});
}

TEST(JsonCodec, TextWithEmojiSurvivesTheRoundTrip) {
    const Value tree = MakeMap({{"name", "Fiesta 🎉"}, {"list", MakeList({1, 2.5, true, Value()})}});
    const std::string text = JSON::Encode(tree);
    // Characters beyond U+FFFF are escaped as two halves: 0x1F389 - 0x10000 = 0xF389, whose upper
    // bits give d83c and lower ten bits df89.
    EXPECT_NE(text.find("\\ud83c\\udf89"), std::string::npos) << text;
    EXPECT_EQ(JSON::Decode(text).AsMap()->at(Value("name")), Value("Fiesta 🎉"));
    EXPECT_EQ(ParseJson(text)["name"], "Fiesta 🎉");  // what the strict library reads too

    // A lone half of a pair is not text.
    EXPECT_TRUE(JSON::Decode(R"({"a": "\ud83c"})").AsMap()->empty());
}

TEST(JsonCodec, NestingBeyondTheLimitIsAnOrdinaryError) {
    // What was read before the fault is kept, as with any malformed text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Without a limit, 100000 levels could exhaust the stack of a recursive reader.
    EXPECT_TRUE(JSON::Decode(deep).AsList());
    const std::string allowed = std::string(JSON::maxNesting, '[') + std::string(JSON::maxNesting, ']');
    EXPECT_TRUE(JSON::Decode(allowed).AsList());

    Value nested = MakeList();
    // The innermost list is a level of its own, so this ends up at maxNesting + 2 levels. Unlike
    // decoding, encoding too deep is an error.
    for (int i = 0; i < JSON::maxNesting + 1; ++i) nested = MakeList({nested});
    EXPECT_ERROR(JSON::Encode(nested), InvalidOperation);
}

}  // namespace
