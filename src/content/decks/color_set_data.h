#pragma once

#include <string_view>

#include "product/color_wrapper.h"

namespace Engine {
class ValueMap;
}

namespace Brisko {

/// A colour as deck folders write it: "red,green,blue[,alpha]", each from 0 to 255. Unset for another number of parts;
/// a part that is no number throws the format error.
ColorWrapper ParseDeckColor(std::string_view text);

/// The colour, shadow and outline of a deck's text.
struct ColorSetData {
    ColorSetData() = default;
    /// From a text-attributes dictionary of a deck's property list.
    explicit ColorSetData(const ValueMap& source);

    /// False when nothing is set, which is how a stored file writes an absent set.
    bool Validate() const {
        return foregroundColor.inited || shadowColor.inited || strokeColor.inited || shadowBlurRadius != 0 ||
               strokeWidth != 0;
    }
    bool operator==(const ColorSetData&) const = default;

    ColorWrapper foregroundColor;
    ColorWrapper shadowColor;
    int shadowBlurRadius = 0;
    ColorWrapper strokeColor;
    int strokeWidth = 0;
};

}  // namespace Brisko
