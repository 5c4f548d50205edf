#include "framework/data/colors.h"

#include <charconv>

#include "engine/base/text.h"

namespace Norvane {

std::uint32_t Colors::ToARGB(Color color) {
    const auto byte = [](float channel) -> std::uint32_t {
        return static_cast<std::uint8_t>(SaturateTo(std::fmod(channel * 255 + 0.5f, 256.0f)));
    };
    return byte(color.a) << 24 | byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b);
}

std::string ColorExtensions::ToHex(Color color) {
    const auto level = [](float channel) { return static_cast<std::uint32_t>(SaturateTo(channel * 255)); };
    return Format("{0:02X}{1:02X}{2:02X}", level(color.r), level(color.g), level(color.b));
}

Color ColorExtensions::ToColor(std::string_view text) {
    constexpr std::size_t digitCount = 6;
    if (text.size() == digitCount + 1) text.remove_prefix(1);
    if (text.size() != digitCount) return Colors::magenta.WithAlpha(2);
    std::uint32_t rgb = 0;
    if (std::from_chars(text.data(), text.data() + digitCount, rgb, 16).ptr != text.data() + digitCount)
        throw Error(ErrorKind::Format, Format("'{0}' is not a colour.", text));
    return Colors::FromRGB(rgb);
}

}  // namespace Norvane
