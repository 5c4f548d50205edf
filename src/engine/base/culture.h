#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// How a language and region write numbers, month names and letter case. It has nothing to do with `setlocale`.
struct Culture {
    std::string name;  // "en-US"; empty for the invariant culture
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string notANumber = "NaN";
    std::string positiveInfinity = "Infinity";
    std::string negativeInfinity = "-Infinity";

    static const Culture& Invariant();
    static Culture Named(std::string_view name);
    /// The invariant culture until the program sets another; main thread only.
    static const Culture& Current();
    static void SetCurrent(Culture culture);

    std::string FormatInteger(std::int64_t value) const;
    /// The shortest text that reads back as the same number.
    std::string FormatNumber(float value) const;
    std::string FormatNumber(double value) const;
    std::string FormatFixed(double value, int decimals) const;

    /// White space, a sign and digits. Nothing for any other text, or a number that does not fit.
    std::optional<std::int64_t> ParseLong(std::string_view text) const;
    std::optional<int> ParseInt(std::string_view text) const;
    /// Also takes group separators, a fraction, an exponent and the symbols above. Too large a number is infinite.
    std::optional<double> ParseDouble(std::string_view text) const;

    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;
    /// Dictionary order: negative, zero or positive.
    int Compare(std::string_view a, std::string_view b, bool ignoreCase = false) const;
    /// `month` counts from 1.
    std::string MonthName(int month, bool abbreviated = false) const;
};

}  // namespace Engine
