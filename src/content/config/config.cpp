/*
 * Turns the text forms of vectors and colours into values. Malformed shapes fall back to zeros,
 * and only a vector part that is not a number throws.
 */
#include "content/config/config.h"

#include <array>
#include <charconv>

#include "engine/base/culture.h"
#include "engine/base/text.h"

namespace Brisko::Config {
namespace {

float ParseCoordinate(const std::string& text) {
    const auto number = Culture::Invariant().ParseDouble(text);
    if (!number) throw Error(ErrorKind::Format, Format("'{0}' is not a number.", text));
    return static_cast<float>(*number);
}

}  // namespace

Vec2 ParseVector2(std::string_view value) {
    // Without this check size() - 2 would wrap around for shorter text.
    if (value.size() < 2) return {};
    const auto parts = Split(value.substr(1, value.size() - 2), ",");
    return parts.size() == 2 ? Vec2(ParseCoordinate(parts[0]), ParseCoordinate(parts[1])) : Vec2();
}

ColorWrapper ParseColor(std::string_view color) {
    if (color.starts_with("0x")) color.remove_prefix(2);
    const std::size_t length = color.size();
    if (length != 3 && length != 4 && length != 6 && length != 8) return Color::Clear();

    const std::size_t digits = length > 4 ? 2 : 1;
    std::array<float, 4> channels = {0, 0, 0, 1};
    for (std::size_t i = 0; i < length / digits; ++i) {
        const char* first = color.data() + i * digits;
        unsigned channel = 0;
        // Each group must be hexadecimal to its last digit, so '1g' is refused. With 'f80' each
        // digit is divided by 15, giving 1, 0.53 and 0, and alpha keeps its 1.
        if (std::from_chars(first, first + digits, channel, 16).ptr != first + digits) return Color::Clear();
        channels[i] = static_cast<float>(channel) / (digits == 2 ? 255 : 15);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Brisko::Config
