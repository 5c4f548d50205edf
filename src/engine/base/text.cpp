/*
 * Converts between UTF-8 and UTF-16 or UTF-32 and builds the text helpers on that. Work that
 * depends on characters, such as trimming, casing and hashing, decodes first through ICU;
 * replacing, splitting and joining work on the bytes directly.
 */
#include "engine/base/text.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "engine/base/error.h"

namespace Engine {
namespace {

icu::UnicodeString Decode(std::string_view text) {
    return icu::UnicodeString::fromUTF8({text.data(), static_cast<std::int32_t>(text.size())});
}

std::string Encode(const icu::UnicodeString& text) {
    std::string encoded;
    return text.toUTF8String(encoded);
}

}  // namespace

void ThrowBadPattern(std::string_view pattern, const char* reason) {
    // The pattern is passed as an argument, so its own braces are not read as placeholders.
    throw Error(ErrorKind::Format, fmt::format("The pattern \"{}\" cannot be filled: {}", pattern, reason), "pattern");
}

std::u16string ToUtf16(std::string_view text) {
    const auto decoded = Decode(text);
    return {decoded.getBuffer(), static_cast<std::size_t>(decoded.length())};
}

std::u32string ToUtf32(std::string_view text) {
    const auto decoded = Decode(text);
    std::u32string characters;
    // Steps by whole characters: one beyond U+FFFF fills two units, so `i` moves by 2 and a single
    // element is added.
    for (int i = 0; i < decoded.length(); i = decoded.moveIndex32(i, 1)) {
        characters += static_cast<char32_t>(decoded.char32At(i));
    }
    return characters;
}

std::string ToUtf8(std::u16string_view text) { return Encode({text.data(), static_cast<std::int32_t>(text.size())}); }

std::string ToUtf8(std::u32string_view text) {
    icu::UnicodeString units;
    for (const char32_t character : text) units.append(static_cast<UChar32>(character));
    return Encode(units);
}

int Utf16Length(std::string_view text) { return Decode(text).length(); }

std::int32_t TextHash(std::string_view text) {
    std::uint32_t hash = 0;
    // Unsigned arithmetic makes overflow wrap around instead of being undefined. "ab" gives 97 *
    // 31 + 98 = 3105.
    for (const char16_t unit : ToUtf16(text)) hash = hash * 31 + unit;
    return static_cast<std::int32_t>(hash);
}

bool IsWhiteSpace(char32_t character) { return u_isUWhiteSpace(static_cast<UChar32>(character)) != 0; }

int DecimalDigitValue(char32_t character) {
    // Only the decimal digit category counts: an Arabic-Indic three gives 3, but a superscript two
    // gives -1.
    return u_charType(static_cast<UChar32>(character)) == U_DECIMAL_DIGIT_NUMBER
               ? u_charDigitValue(static_cast<UChar32>(character))
               : -1;
}

std::string Trim(std::string_view text) {
    const std::u32string characters = ToUtf32(text);
    std::u32string_view kept = characters;
    while (!kept.empty() && IsWhiteSpace(kept.front())) kept.remove_prefix(1);
    while (!kept.empty() && IsWhiteSpace(kept.back())) kept.remove_suffix(1);
    return ToUtf8(kept);
}

// The root locale keeps the result independent of the device's language: "I" becomes "i" even on a
// Turkish one.
std::string ToLower(std::string_view text) { return Encode(Decode(text).toLower(icu::Locale::getRoot())); }

std::string ToUpper(std::string_view text) { return Encode(Decode(text).toUpper(icu::Locale::getRoot())); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Full case folding can match texts of different lengths, such as "straße" and "STRASSE".
    return Decode(a).caseCompare(Decode(b), U_FOLD_CASE_DEFAULT) == 0;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at 0 each time without shortening the text, and the loop
    // would not end.
    if (from.empty()) return std::string(text);
    std::string result;
    for (auto at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        // Cuts past the match, so replacements are not searched again: replacing "aa" with "b" in
        // "aaa" gives "ba".
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, std::string_view separators, EmptyPieces empty) {
    std::vector<std::string> pieces;
    for (;;) {
        const auto end = text.find_first_of(separators);
        // Without a further separator `end` is `npos` and the piece is the whole rest. "a,,b"
        // gives "a", "", "b", or just "a", "b" with `Drop`; an empty text gives one empty piece or
        // none.
        const auto piece = text.substr(0, end);
        if (!piece.empty() || empty == EmptyPieces::Keep) pieces.emplace_back(piece);
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) joined.append(i == 0 ? "" : separator).append(pieces[i]);
    return joined;
}

}  // namespace Engine
