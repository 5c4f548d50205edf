/*
 * Turns colours into packed integers and hex texts, and reads such texts back.
 */
#include "framework/data/colors.h"

#include <charconv>

#include "engine/base/text.h"

namespace Norvane {

std::uint32_t Colors::ToARGB(Color color) {
    const auto byte = [](float channel) -> std::uint32_t {
        // Adding a half rounds to the nearest level, so 0.5 gives 128, and the remainder wraps
        // what lies above 255: a channel of 2 gives 254.
        return static_cast<std::uint8_t>(SaturateTo(std::fmod(channel * 255 + 0.5f, 256.0f)));
    };
    return byte(color.a) << 24 | byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b);
}

std::string ColorExtensions::ToHex(Color color) {
    // No half is added here, so 0.5 gives 7F.
    const auto level = [](float channel) { return static_cast<std::uint32_t>(SaturateTo(channel * 255)); };
    return Format("{0:02X}{1:02X}{2:02X}", level(color.r), level(color.g), level(color.b));
}

Color ColorExtensions::ToColor(std::string_view text) {
    constexpr std::size_t digitCount = 6;
    // Lengths count characters, so a leading mark beyond plain ASCII is dropped as a number sign is.
    std::u16string characters = ToUtf16(text);
    // The first of seven characters is dropped without a look at what it is.
    if (characters.size() == digitCount + 1) characters.erase(0, 1);
    if (characters.size() != digitCount) return Colors::magenta.WithAlpha(2);
    const std::string digits = ToUtf8(characters);
    std::uint32_t rgb = 0;
    const char* end = digits.data() + digits.size();
    // Six characters beyond ASCII take more than six bytes, and parsing stops short at a non-hex
    // digit; both throw.
    if (digits.size() != digitCount || std::from_chars(digits.data(), end, rgb, 16).ptr != end)
        throw Error(ErrorKind::Format, Format("'{0}' is not a colour.", digits));
    return Colors::FromRGB(rgb);
}

}  // namespace Norvane
