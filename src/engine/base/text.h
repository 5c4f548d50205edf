#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.h"

// Texts are UTF-8 everywhere. Hashes, escapes and lengths that stored files rely on count UTF-16 units.
namespace Engine {

[[noreturn]] void ThrowBadPattern(std::string_view pattern, const char* reason);

/// Fills "{0}", "{1}" ... of a pattern. A pattern that asks for more than it is given, or that is not one, throws the
/// format error: patterns may come from texts that translators and configs supply.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    try {
        return fmt::vformat(pattern, fmt::make_format_args(args...));
    } catch (const Error&) {
        throw;
    } catch (const std::runtime_error& fault) {  // the library's own format error
        ThrowBadPattern(pattern, fault.what());
    }
}

/// Malformed input becomes U+FFFD in both directions.
std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);
int Utf16Length(std::string_view text);
/// The same on every run and device.
std::int32_t TextHash(std::string_view text);

bool IsWhiteSpace(char32_t character);
/// The value of a decimal digit of any script, 0 to 9; -1 for any other character.
int DecimalDigitValue(char32_t character);
std::string Trim(std::string_view text);
/// Casing that no culture changes; `Culture` has the other kind.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

enum class EmptyPieces { Keep, Drop };
/// Cuts at every occurrence of any of the ASCII `separators`.
std::vector<std::string> Split(std::string_view text, std::string_view separators,
                               EmptyPieces empty = EmptyPieces::Keep);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

}  // namespace Engine
