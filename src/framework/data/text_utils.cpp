/*
 * Compares, orders, fills and recases UTF-8 text. Comparisons meet in Compare, which either asks a
 * culture or folds the case and compares code units. The natural order cuts both texts into
 * alternating pieces, and uses Compare for those that are not numbers. Camel, pascal and snake
 * case go through a list of lower-case words, while sentence and title case look for capitals
 * inside a word. No state is kept between calls, but several functions depend on the current
 * culture.
 */
#include "framework/data/text_utils.h"

#include <algorithm>
#include <regex>

namespace Norvane {
namespace {

constexpr int floatDecimals = 8;
constexpr int doubleDecimals = 16;

// The case-sensitive modes reach the default and return the text unchanged, so callers can fold
// both sides without looking at the mode.
std::string FoldCase(std::string_view text, StringComparison mode) {
    switch (mode) {
        case StringComparison::CurrentCultureIgnoreCase: return Culture::Current().ToUpper(text);
        case StringComparison::InvariantCultureIgnoreCase:
        case StringComparison::OrdinalIgnoreCase: return ToUpper(text);
        default: return std::string(text);
    }
}

/// Other characters and runs of digits in turn, beginning and ending with the former, which may be empty.
std::vector<std::string> SplitAtDigitRuns(std::string_view text) {
    // One piece exists from the start, so the parity of the count tells what the last piece holds:
    // odd for other characters, even for digits. "file10" gives "file", "10", "" and "7a" gives
    // "", "7", "a".
    std::vector<std::string> pieces(1);
    for (const char character : text) {
        const bool isInRun = pieces.size() % 2 == 0;
        if (isInRun != (character >= '0' && character <= '9')) pieces.emplace_back();
        pieces.back() += character;
    }
    if (pieces.size() % 2 == 0) pieces.emplace_back();
    return pieces;
}

template <class T>
int Order(const T& a, const T& b) {
    // Needs no operator but "<". For 2 and 5 this is 0 - 1, so -1.
    return (b < a) - (a < b);
}

std::string Capitalized(std::string_view text) {
    // Cut by code point, so that a first letter of several bytes is raised as a whole.
    const std::u32string characters = ToUtf32(text);
    if (characters.empty()) return {};
    return Culture::Current().ToUpper(ToUtf8(characters.substr(0, 1))) + ToUtf8(characters.substr(1));
}

std::vector<std::string> LowerCaseWords(std::string_view text) {
    std::u32string characters = ToUtf32(Culture::Current().ToLower(text));
    // The split below knows a plain space as its one separator, so other white space has to become
    // that first.
    std::ranges::replace_if(characters, IsWhiteSpace, U' ');
    return Split(ToUtf8(characters), " ", EmptyPieces::Drop);
}

// Words before `first` keep their case: "hello big world" gives "helloBigWorld" from 1 and
// "HelloBigWorld" from 0.
std::string JoinCapitalized(std::vector<std::string> words, std::size_t first) {
    for (std::size_t i = first; i < words.size(); ++i) words[i] = Capitalized(words[i]);
    return Join(words, "");
}

std::string SeparateHumps(std::string_view text, bool keepCapitals) {
    std::string result;
    char previous = 0;
    for (const char character : Capitalized(text)) {
        // Looks at ASCII letters alone, so the bytes of longer characters pass through untouched.
        // The starting zero keeps a space from being put before the first letter.
        const bool isHump = previous >= 'a' && previous <= 'z' && character >= 'A' && character <= 'Z';
        if (isHump) result += ' ';
        result += isHump && !keepCapitals ? static_cast<char>(character - 'A' + 'a') : character;
        previous = character;
    }
    return result;
}

}  // namespace

bool TextUtils::ContainsAny(std::string_view text, const std::vector<std::string>& parts, StringComparison mode) {
    // The mode decides nothing but the folding of case here, so the three case-sensitive modes act
    // alike. An empty list of parts gives false.
    const std::string folded = FoldCase(text, mode);
    return std::ranges::any_of(parts, [&](const std::string& part) { return Contains(folded, FoldCase(part, mode)); });
}

std::string TextUtils::ReturnCommonPart(const std::vector<std::string>& texts) {
    if (texts.empty()) return {};
    std::u32string common = ToUtf32(texts.front());
    for (const std::string& text : texts) {
        const std::u32string other = ToUtf32(text);
        // The common beginning can only shrink: "level1" and "level2" leave "level". Comparing
        // code points keeps a character from being cut in half.
        common.erase(std::ranges::mismatch(common, other).in1, common.end());
    }
    return ToUtf8(common);
}

std::string TextUtils::FillTags(std::string text, const OrderedMap<std::string, std::string>& tags) {
    for (const auto& [tag, filling] : tags) {
        if (tag.empty()) throw Error::InvalidArgument("A tag cannot be empty.", "tags");
        // Works on the result of the entries before, so a filling that holds a later tag is filled
        // in turn: A to B, then B to C, turns "A" into "C".
        text = ReplaceAll(text, tag, filling);
    }
    return text;
}

std::string TextUtils::FillTags(std::string text, const ValueMap& tags) {
    for (const auto& [tag, filling] : tags) {
        if (tag.IsAbsent() || filling.IsAbsent()) throw Error::NullReference("A tag or its filling is absent.");
        // One entry at a time goes through the other overload, which also rejects an empty tag.
        text = FillTags(std::move(text), OrderedMap<std::string, std::string>{{tag.ToString(), filling.ToString()}});
    }
    return text;
}

std::string TextUtils::HandlePlurarl(std::string text, const OrderedMap<std::string, int>& counts) {
    // With the key "n", "<n:coin:coins>" becomes "coin" for 1 and "coins" for 0 or 2. A key must
    // bring no capturing group of its own, which would shift $1 and $2.
    for (const auto& [key, count] : counts)
        text = std::regex_replace(text, std::regex(Format("<{0}:([^:]*):([^>]*)>", key)), count == 1 ? "$1" : "$2");
    return text;
}

int TextUtils::Compare(std::string_view a, std::string_view b, StringComparison mode) {
    switch (mode) {
        case StringComparison::CurrentCulture: return Culture::Current().Compare(a, b);
        case StringComparison::CurrentCultureIgnoreCase: return Culture::Current().Compare(a, b, true);
        case StringComparison::InvariantCulture: return Culture::Invariant().Compare(a, b);
        case StringComparison::InvariantCultureIgnoreCase: return Culture::Invariant().Compare(a, b, true);
        // Compares UTF-16 units rather than UTF-8 bytes. The orders differ for characters beyond
        // U+FFFF, whose surrogates sort below U+E000.
        default: return Order(ToUtf16(FoldCase(a, mode)), ToUtf16(FoldCase(b, mode)));
    }
}

int TextUtils::CompareNaturalAscending(std::optional<std::string_view> a, std::optional<std::string_view> b,
                                       StringComparison mode) {
    // True sorts after false, which puts the absent text last; two absent ones are equal.
    if (!a || !b) return Order(!a, !b);
    const auto piecesA = SplitAtDigitRuns(*a);
    const auto piecesB = SplitAtDigitRuns(*b);
    for (std::size_t i = 0; i < std::min(piecesA.size(), piecesB.size()); ++i) {
        const auto numberA = Culture::Invariant().ParseInt(piecesA[i]);
        const auto numberB = Culture::Invariant().ParseInt(piecesB[i]);
        // Digits sit at odd indices in both lists, so like meets like. If just one piece parses as
        // a number, it goes first; if neither does, they are compared as text.
        if (numberA.has_value() != numberB.has_value()) return numberA ? -1 : 1;
        if (const int order = numberA ? Order(*numberA, *numberB) : Compare(piecesA[i], piecesB[i], mode)) return order;
    }
    // Reached when the shared pieces are equal: "a" has one piece and "a1" three, so "a" goes
    // first.
    return Order(piecesA.size(), piecesB.size());
}

std::string TextUtils::PreciseToString(float value, const Culture& culture) {
    return culture.FormatFixed(value, floatDecimals);
}

std::string TextUtils::PreciseToString(double value, const Culture& culture) {
    return culture.FormatFixed(value, doubleDecimals);
}

std::string TextUtils::ToGeneralString(double value, int digits) {
    return std::isfinite(value) ? Format("{0:.{1}G}", value, digits) : Culture::Invariant().FormatNumber(value);
}

std::string TextUtils::ToCamelCase(std::string_view text) { return JoinCapitalized(LowerCaseWords(text), 1); }
std::string TextUtils::ToPascalCase(std::string_view text) { return JoinCapitalized(LowerCaseWords(text), 0); }
std::string TextUtils::ToSnakeCase(std::string_view text) { return Join(LowerCaseWords(text), "_"); }

std::string StringExtensions::ToSentenceCase(std::string_view text) { return SeparateHumps(text, false); }
std::string StringExtensions::ToTitleCase(std::string_view text) { return SeparateHumps(text, true); }

}  // namespace Norvane
