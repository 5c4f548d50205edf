#pragma once

#include "engine/base/color.h"
#include "product/brisko.h"

namespace Brisko {

/// A colour that a deck or a config may leave unset.
struct ColorWrapper {
    ColorWrapper() = default;
    ColorWrapper(Color color) : color(color), inited(true) {}

    Color Or(Color fallback) const { return inited ? color : fallback; }
    bool operator==(const ColorWrapper&) const = default;

    Color color = Color::Clear();
    bool inited = false;
};

}  // namespace Brisko
