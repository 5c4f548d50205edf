#pragma once

#include <string_view>

#include "engine/base/geometry.h"
#include "product/color_wrapper.h"

/// What all remote configs have in common.
namespace Brisko::Config {

/// The sections of the content-items config.
inline constexpr const char* DEFAULT_KEY = "default";
inline constexpr const char* SCORECARD_KEY = "scorecard";
inline constexpr const char* LIVE_SHARING_KEY = "live_sharing";

/// "(1.5,2)". Anything but two parts between brackets is (0, 0); a part that is no number throws the format error.
Vec2 ParseVector2(std::string_view value);
/// Hexadecimal RGB, RGBA, RRGGBB or RRGGBBAA, with or without "0x". Any other text is a set colour of all zeros.
ColorWrapper ParseColor(std::string_view color);

}  // namespace Brisko::Config
