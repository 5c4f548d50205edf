#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "framework/norvane.h"

/// Named colours and their variations. Nothing here clamps a channel.
namespace Norvane::Colors {

inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color cyan{0, 1, 1, 1};
inline constexpr Color gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color grey = gray;
inline constexpr Color magenta{1, 0, 1, 1};
inline constexpr Color orange{1, 0.5f, 0, 1};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color yellow{1, 1, 0, 1};

constexpr Color MultiplyRGB(Color color, float factor) { return (color * factor).WithAlpha(color.a); }
constexpr Color Bright(Color color) { return color + gray.WithAlpha(0); }
constexpr Color Dark(Color color) { return MultiplyRGB(color, 0.5f); }
constexpr Color Transparent(Color color, float factor = 0) { return color.WithAlpha(color.a * factor); }
constexpr Color Opaque(Color color) { return color.WithAlpha(1); }

constexpr Color FromRGB(std::uint32_t rgb) { return Color::FromRgb(rgb); }
constexpr Color FromARGB(std::uint32_t argb) { return Color::FromRgb(argb, static_cast<float>(argb >> 24) / 255); }
/// A channel outside 0 to 1 wraps around.
std::uint32_t ToARGB(Color color);
inline std::uint32_t ToRGB(Color color) { return ToARGB(color.WithAlpha(0)); }

}  // namespace Norvane::Colors

namespace Norvane::ColorExtensions {

/// "RRGGBB".
std::string ToHex(Color color);
/// From "RRGGBB" or "#RRGGBB". Any other length gives magenta with an alpha of 2; bad digits throw the format error.
Color ToColor(std::string_view text);

}  // namespace Norvane::ColorExtensions

namespace Norvane {

/// An authored palette.
struct ColorList {
    struct ColorObject {
        Color color = Colors::black;
    };
    std::vector<ColorObject> list;
};

}  // namespace Norvane
