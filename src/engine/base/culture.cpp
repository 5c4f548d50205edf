#include "engine/base/culture.h"

#include <unicode/coll.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/error.h"
#include "engine/base/run_local.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

struct CurrentCulture {
    Culture culture;
};

icu::Locale LocaleOf(const Culture& culture) {
    return {culture.name.empty() ? "en" : ReplaceAll(culture.name, "-", "_").c_str()};
}

icu::UnicodeString Decode(std::string_view text) { return ToUtf16(text).c_str(); }

std::string Encode(const icu::UnicodeString& text) {
    std::string encoded;
    return text.toUTF8String(encoded);
}

std::string Localize(const Culture& culture, double value, std::string digits) {
    if (std::isnan(value)) return culture.notANumber;
    if (std::isinf(value)) return value > 0 ? culture.positiveInfinity : culture.negativeInfinity;
    if (digits.starts_with('-')) digits.replace(0, 1, culture.negativeSign);
    return ReplaceAll(ReplaceAll(digits, "e", "E"), ".", culture.decimalSeparator);
}

bool Consume(std::string_view& text, std::string_view prefix) {
    if (prefix.empty() || !text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

/// Steps over a leading sign and gives it as `from_chars` reads it.
std::string ConsumeSign(const Culture& culture, std::string_view& text) {
    if (Consume(text, culture.negativeSign) || Consume(text, "-")) return "-";
    Consume(text, culture.positiveSign);
    return "";
}

std::string ConsumeDigits(std::string_view& text) {
    std::string digits(text.substr(0, text.find_first_not_of("0123456789")));
    text.remove_prefix(digits.size());
    return digits;
}

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

Culture Culture::Named(std::string_view name) {
    Culture culture;
    culture.name = name;
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(LocaleOf(culture), status);
    if (U_FAILURE(status)) return culture;
    culture.decimalSeparator = Encode(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    culture.groupSeparator = Encode(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    return culture;
}

const Culture& Culture::Current() { return RunLocal<CurrentCulture>().culture; }

void Culture::SetCurrent(Culture culture) { RunLocal<CurrentCulture>().culture = std::move(culture); }

std::string Culture::FormatInteger(std::int64_t value) const { return Localize(*this, 0, std::to_string(value)); }

std::string Culture::FormatNumber(float value) const { return Localize(*this, value, Format("{0}", value)); }

std::string Culture::FormatNumber(double value) const { return Localize(*this, value, Format("{0}", value)); }

std::string Culture::FormatFixed(double value, int decimals) const {
    return Localize(*this, value, Format("{0:.{1}f}", value, decimals));
}

std::optional<std::int64_t> Culture::ParseLong(std::string_view text) const {
    const std::string trimmed = Trim(text);
    std::string_view rest = trimmed;
    std::string plain = ConsumeSign(*this, rest);
    plain += ConsumeDigits(rest);
    std::int64_t value = 0;
    if (!rest.empty() || std::from_chars(plain.data(), plain.data() + plain.size(), value).ec != std::errc()) return {};
    return value;
}

std::optional<int> Culture::ParseInt(std::string_view text) const {
    const auto value = ParseLong(text);
    return value && std::in_range<int>(*value) ? std::optional(static_cast<int>(*value)) : std::nullopt;
}

std::optional<double> Culture::ParseDouble(std::string_view text) const {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const std::string trimmed = Trim(text);
    if (trimmed == notANumber) return std::numeric_limits<double>::quiet_NaN();
    if (trimmed == positiveInfinity) return infinity;
    if (trimmed == negativeInfinity) return -infinity;

    std::string_view rest = trimmed;
    const double sign = ConsumeSign(*this, rest).empty() ? 1 : -1;
    std::string whole = ConsumeDigits(rest);
    while (!whole.empty() && Consume(rest, groupSeparator)) whole += ConsumeDigits(rest);
    const std::string fraction = Consume(rest, decimalSeparator) ? ConsumeDigits(rest) : "";
    std::string exponent = "0";
    if (Consume(rest, "e") || Consume(rest, "E")) {
        exponent = ConsumeSign(*this, rest);
        exponent += ConsumeDigits(rest);
    }
    if (!rest.empty() || (whole.empty() && fraction.empty()) || exponent.empty() || exponent == "-") return {};

    const std::string plain = Format("0{0}.{1}0e{2}", whole, fraction, exponent);
    double value = 0;
    if (std::from_chars(plain.data(), plain.data() + plain.size(), value).ec == std::errc::result_out_of_range) {
        const bool belowOne = exponent == "0" && whole.find_first_not_of('0') == std::string::npos;
        value = exponent.starts_with('-') || belowOne ? 0 : infinity;
    }
    return sign * value;
}

std::string Culture::ToUpper(std::string_view text) const { return Encode(Decode(text).toUpper(LocaleOf(*this))); }

std::string Culture::ToLower(std::string_view text) const { return Encode(Decode(text).toLower(LocaleOf(*this))); }

int Culture::Compare(std::string_view a, std::string_view b, bool ignoreCase) const {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(LocaleOf(*this), status));
    if (U_FAILURE(status)) return a.compare(b);
    collator->setStrength(ignoreCase ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
    return collator->compare(Decode(a), Decode(b), status);
}

std::string Culture::MonthName(int month, bool abbreviated) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(LocaleOf(*this), status);
    std::int32_t count = 0;
    const icu::UnicodeString* names = abbreviated ? symbols.getShortMonths(count) : symbols.getMonths(count);
    if (U_FAILURE(status) || month < 1 || month > count) throw Error::ArgumentOutOfRange("month");
    return Encode(names[month - 1]);
}

}  // namespace Engine
