#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/value.h"
#include "framework/data/string_comparison.h"
#include "framework/norvane.h"

/// Splitting, filling, ordering, casing and writing numbers.
namespace Norvane::TextUtils {

inline constexpr std::string_view DATE_TIME_FORMAT_LONG = "yyyy.MM.dd HH:mm:ss.ffff";
inline constexpr std::string_view DATE_TIME_FORMAT_SHORT = "yyyy.MM.dd HH:mm";
inline constexpr std::string_view WHITE_SPACES = " \t\n\r";
inline constexpr std::string_view NUMBER_FORMAT_FLOAT = "0.00000000";
inline constexpr std::string_view NUMBER_FORMAT_DOUBLE = "0.0000000000000000";
/// One word: a run of characters other than white space.
inline constexpr std::string_view NAME_TOKEN = "(\\S+)";

inline std::vector<std::string> SplitWithWhiteSpaces(std::string_view text) {
    return Split(text, WHITE_SPACES, EmptyPieces::Drop);
}
bool ContainsAny(std::string_view text, const std::vector<std::string>& parts, StringComparison mode);
std::string ReturnCommonPart(const std::vector<std::string>& texts);

/// Replaces every key by its value, one entry after the other.
std::string FillTags(std::string text, const OrderedMap<std::string, std::string>& tags);
std::string FillTags(std::string text, const ValueMap& tags);
/// Turns "<key:singular:plural>" into the form that the key's count asks for. A key is a regular expression.
std::string HandlePlurarl(std::string text, const OrderedMap<std::string, int>& counts);

/// Negative, zero or positive.
int Compare(std::string_view a, std::string_view b, StringComparison mode);
/// Runs of digits count by their value, so "file2" comes before "file10". An absent text comes last.
int CompareNaturalAscending(std::optional<std::string_view> a, std::optional<std::string_view> b,
                            StringComparison mode = StringComparison::OrdinalIgnoreCase);
inline int CompareNaturalAscendingCaseInsensitive(std::optional<std::string_view> a,
                                                  std::optional<std::string_view> b) {
    return CompareNaturalAscending(a, b);
}
inline int CompareNaturalAscendingCaseSensitive(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    return CompareNaturalAscending(a, b, StringComparison::Ordinal);
}

inline void Clear(std::string& builder) { builder.clear(); }
inline void AppenStringBuilderContents(std::string& builder, const std::string& other) { builder += other; }
inline void AppendCollection(std::string& builder, const std::vector<std::string>& texts,
                             std::string_view separator = {}) {
    builder += Join(texts, separator);
}

/// Eight decimals for a float, sixteen for a double.
std::string PreciseToString(float value, const Culture& culture = Culture::Current());
std::string PreciseToString(double value, const Culture& culture = Culture::Current());

template <glm::length_t size>
std::string PreciseToString(const glm::vec<size, float>& vector) {
    std::vector<std::string> components;
    for (glm::length_t i = 0; i < size; ++i) components.push_back(PreciseToString(vector[i]));
    return Format("({0})", Join(components, ","));
}

/// At most this many significant digits, in scientific form where the number is very large or small; the same in every
/// culture and on any thread.
std::string ToGeneralString(double value, int digits);

/// Of words between white space.
std::string ToCamelCase(std::string_view text);
std::string ToPascalCase(std::string_view text);
std::string ToSnakeCase(std::string_view text);

}  // namespace Norvane::TextUtils

namespace Norvane::StringExtensions {

/// "helloBigWorld" becomes "Hello big world".
std::string ToSentenceCase(std::string_view text);
/// "helloBigWorld" becomes "Hello Big World".
std::string ToTitleCase(std::string_view text);

}  // namespace Norvane::StringExtensions
