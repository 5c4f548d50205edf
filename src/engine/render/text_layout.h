#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/font.h"

namespace Engine {

/// A text whose tags have been read.
struct StyledText {
    struct Style {
        std::optional<Color> color;
        bool underlined = false;
        int link = -1;
    };

    /// What is no known tag stands as it is.
    static StyledText Parse(std::string_view text, bool hasTags);

    std::u32string characters;
    std::vector<Style> styles;  // one a character
};

/// A text as glyphs in lines. All lengths are in units of the font size, so trying another size costs no shaping.
class TextLayout {
public:
    struct Glyph : ShapedGlyph {
        Font* font = nullptr;  // held by the layout; none for a line break
        bool isSpace = false;
        bool mayBreakAfter = false;
    };
    struct Line {
        /// Glyphs, with the spaces and the line break that end it.
        int begin = 0;
        int end = 0;
        /// Without those; with the hyphen of a word broken at its end.
        float width = 0;
        /// It ends inside a word that had no room, which goes on on the next line.
        bool hyphenated = false;
    };

    TextLayout() = default;
    /// Without any font there are no glyphs.
    TextLayout(StyledText styled, std::shared_ptr<Font> font);

    const StyledText& Source() const { return source; }
    const std::vector<Glyph>& Glyphs() const { return glyphs; }
    float CapHeight() const { return fonts.empty() ? 0 : fonts.front()->CapHeight(); }
    /// Below this width a word has to be broken.
    float WidestWord() const { return widestWord; }
    float WidestLine() const { return widestLine; }

    /// Always at least one.
    std::vector<Line> BreakLines(float width) const;
    /// The glyphs of a line, cut so that they and an ellipsis fit.
    std::vector<Glyph> Ellipsize(const Line& line, float width) const;
    /// The glyphs of a line, and the hyphen where it breaks a word.
    std::vector<Glyph> GlyphsOf(const Line& line) const;

private:
    Font* FontFor(std::size_t index);
    Font* Fallback(const std::string& name, char32_t character);
    void ShapeRun(std::size_t begin, std::size_t end, Font* font);
    void Measure();

    StyledText source;
    std::vector<std::shared_ptr<Font>> fonts;
    std::vector<Glyph> glyphs;
    float widestWord = 0;
    float widestLine = 0;
    std::vector<ShapedGlyph> hyphen;
    float hyphenAdvance = 0;
};

}  // namespace Engine
