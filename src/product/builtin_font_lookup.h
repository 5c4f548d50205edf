#pragma once

#include <memory>
#include <string>

#include "product/brisko.h"

namespace Engine {
class Font;
}

namespace Brisko {

/// Maps the font names that decks use to the faces that ship with the game. A face is read when it is first asked for.
class BuiltinFontLookup final : public Object {
public:
    static Ref<BuiltinFontLookup> Instance();
    static void SetInstance(const Ref<BuiltinFontLookup>& lookup);

    /// The font of `fontName`, else of `defaultFont`, else the plain one. Every unknown name is logged.
    std::shared_ptr<Font> GetFont(const std::string& fontName, const std::string& defaultFont) const;
};

}  // namespace Brisko
