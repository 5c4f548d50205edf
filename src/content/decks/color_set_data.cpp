/*
 * Turns the text attributes of a deck's property list into colours and whole-number sizes. Names
 * it doesn't know are skipped, and absent ones keep their defaults.
 */
#include "content/decks/color_set_data.h"

#include <array>

#include "engine/base/value.h"

namespace Brisko {
namespace {

double ParseNumber(const std::string& text) {
    // The invariant culture makes "0.5" read the same whatever the device's language.
    const auto number = Culture::Invariant().ParseDouble(text);
    if (!number) throw Error(ErrorKind::Format, Format("'{0}' is not a number.", text));
    return *number;
}

}  // namespace

ColorWrapper ParseDeckColor(std::string_view text) {
    const auto parts = Split(text, ",");
    // Checked before any part is parsed, so "a,b" gives an unset colour and doesn't throw.
    if (parts.size() != 3 && parts.size() != 4) return {};
    // Alpha starts at 1, so three parts give an opaque colour: "255,0,51" becomes 1, 0, 0.2, 1.
    std::array<float, 4> channels = {0, 0, 0, 1};
    for (std::size_t i = 0; i < parts.size(); ++i) channels[i] = static_cast<float>(ParseNumber(parts[i])) / 255;
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

ColorSetData::ColorSetData(const ValueMap& source) {
    for (const auto& [name, value] : source) {
        const std::string text = value.ToString(Culture::Invariant());
        if (name == "ForegroundColor") foregroundColor = ParseDeckColor(text);
        if (name == "ShadowColor") shadowColor = ParseDeckColor(text);
        if (name == "StrokeColor") strokeColor = ParseDeckColor(text);
        if (name == "ShadowBlurRadius") shadowBlurRadius = RoundToInt(ParseNumber(text));
        if (name == "StrokeWidth") strokeWidth = RoundToInt(ParseNumber(text));
    }
}

}  // namespace Brisko
