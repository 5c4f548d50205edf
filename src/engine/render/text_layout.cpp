/*
 * Turns tagged text into positioned runs of glyphs and cuts them into lines. Parsing strips the
 * tags and leaves one style for each character; the constructor then splits the characters into
 * runs by font, shapes each run into one glyph list and measures it. Lines are index ranges into
 * that list, so breaking for another width needs no new shaping. A glyph's cluster is the index of
 * its source character, which ties the glyph back to the text.
 */
#include "engine/render/text_layout.h"

#include <charconv>
#include <utility>

#include "engine/base/text.h"
#include "engine/render/resources.h"

namespace Engine {
namespace {

constexpr char32_t joiner = 0x200D;
constexpr char32_t emojiStyle = 0xFE0F;
constexpr char32_t noBreakSpace = 0xA0;
constexpr char32_t firstPictograph = 0x1F000;
/// A text must fit the very width that was measured for it, whatever the rounding.
constexpr float widthTolerance = 1e-3f;

/// Accents, joiners, variation selectors, the key cap, skin tones and tags belong to the character before them.
bool Extends(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || c == joiner || (c >= 0xFE00 && c <= emojiStyle) || c == 0x20E3 ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

// The digits must be read to their end, and the length then picks the form: "FF000080" is red with
// an alpha of 128/255. Empty or overlong input gets past the first test and fails on its length.
std::optional<Color> ParseColor(std::string_view digits) {
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    if (std::from_chars(digits.data(), end, value, 16).ptr != end) return std::nullopt;
    if (digits.size() == 6) return Color::FromRgb(value);
    if (digits.size() == 8) return Color::FromRgb(value >> 8, static_cast<float>(value & 0xFF) / 255);
    return std::nullopt;
}

/// Follows the tags of one text.
class TagReader {
public:
    /// False for what is no tag.
    bool Read(std::string_view tag) {
        constexpr std::string_view colorTag = "color=#";
        if (tag == "u" || tag == "/u") {
            underlined = tag == "u";
        } else if (tag == "link" || tag.starts_with("link=")) {
            // Each opening tag takes the next number, counted from 0, whatever follows the equals
            // sign. Links do not nest: a closing tag leaves no link, even inside two.
            link = linkCount++;
        } else if (tag == "/link") {
            link = -1;
        } else if (tag == "/color" && !colors.empty()) {
            // A closing tag with no colour open falls through to the last branch and so stays in
            // the text as written.
            colors.pop_back();
        } else if (const auto color =
                       tag.starts_with(colorTag) ? ParseColor(tag.substr(colorTag.size())) : std::nullopt) {
            colors.push_back(*color);
        } else {
            return false;
        }
        return true;
    }

    StyledText::Style Current() const {
        return {colors.empty() ? std::nullopt : std::optional(colors.back()), underlined || link >= 0, link};
    }

private:
    std::vector<Color> colors;
    bool underlined = false;
    int link = -1;
    int linkCount = 0;
};

}  // namespace

StyledText StyledText::Parse(std::string_view text, bool hasTags) {
    const std::u32string all = ToUtf32(text);
    StyledText styled;
    TagReader tags;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The search stops at another opening bracket too, so in "a<b<u>c" the first bracket is
        // kept as text and "<u>" is still read as a tag.
        const std::size_t end = hasTags && all[i] == U'<' ? all.find_first_of(U"<>", i + 1) : std::u32string::npos;
        if (end != std::u32string::npos && all[end] == U'>' && tags.Read(ToUtf8(all.substr(i + 1, end - i - 1)))) {
            i = end;
            continue;
        }
        styled.characters += all[i];
        styled.styles.push_back(tags.Current());
    }
    return styled;
}

TextLayout::TextLayout(StyledText styled, std::shared_ptr<Font> font) : source(std::move(styled)) {
    if (!font) font = Resources::LoadFont("body");
    if (!font) return;
    fonts.push_back(std::move(font));

    const std::u32string& text = source.characters;
    std::size_t runBegin = 0;
    Font* runFont = nullptr;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An accent or a joined character stays in the run before it, even if another font would
        // suit it, so that the shaper sees the whole sequence. A null runFont at the first
        // character keeps text[i - 1] from being read there.
        const bool continues = runFont && text[i] != U'\n' && (Extends(text[i]) || text[i - 1] == joiner);
        Font* wanted = continues ? runFont : FontFor(i);
        if (wanted == runFont) continue;
        // Closes the run before i and opens the next. "ab\ncd" gives the runs 0 to 2, 2 to 3 with
        // no font, and 3 to 5; the empty run at the very start adds nothing.
        ShapeRun(std::exchange(runBegin, i), i, std::exchange(runFont, wanted));
    }
    ShapeRun(runBegin, text.size(), runFont);
    Measure();
}

Font* TextLayout::Fallback(const std::string& name, char32_t character) {
    const auto font = Resources::LoadFont(name);
    if (!font || !font->HasGlyph(character)) return nullptr;
    // Glyphs hold plain font pointers, so the layout must own each font that it uses.
    if (std::ranges::find(fonts, font) == fonts.end()) fonts.push_back(font);
    return font.get();
}

Font* TextLayout::FontFor(std::size_t index) {
    const char32_t character = source.characters[index];
    if (character == U'\n') return nullptr;
    // At the last character, index + 1 reads the string's terminating zero, which is no emoji
    // style.
    if (character >= firstPictograph || source.characters[index + 1] == emojiStyle) {
        if (Font* emoji = Fallback("emoji", character)) return emoji;
    }
    if (character <= U' ' || fonts.front()->HasGlyph(character)) return fonts.front().get();
    for (const char* name : {"body", "emoji", "inter"}) {
        if (Font* font = Fallback(name, character)) return font;
    }
    // No font has the character, so the main one shapes it regardless.
    return fonts.front().get();
}

void TextLayout::ShapeRun(std::size_t begin, std::size_t end, Font* font) {
    if (!font) {
        // A line break becomes a glyph without a font, which BreakLines takes as the order to end
        // the line.
        for (std::size_t i = begin; i < end; ++i) glyphs.push_back({{0, static_cast<int>(i)}, nullptr, true, true});
        return;
    }
    std::u32string run = source.characters.substr(begin, end - begin);
    for (char32_t& character : run) {
        // One character replaces one, so that clusters still index the source text.
        if (character < U' ') character = character == U'\t' ? U' ' : U'\u200B';
    }
    for (ShapedGlyph shaped : font->Shape(run)) {
        // The shaper counts from the start of the run: cluster 2 in a run that begins at 5 is
        // character 7.
        shaped.cluster += static_cast<int>(begin);
        const char32_t character = source.characters[shaped.cluster];
        const bool isSpace = IsWhiteSpace(character) && character != noBreakSpace;
        // A slash or hyphen that opens a word (a folder's "/home", a "-5") stays with what follows it.
        const bool opensWord = shaped.cluster == 0 || IsWhiteSpace(source.characters[shaped.cluster - 1]);
        const bool joins = (character == U'-' || character == U'/') && !opensWord;
        glyphs.push_back({shaped, font, isSpace, isSpace || joins});
    }
}

void TextLayout::Measure() {
    if (!fonts.empty()) {
        hyphen = fonts.front()->Shape(U"-");
        for (const ShapedGlyph& dash : hyphen) hyphenAdvance += dash.advance;
    }
    float word = 0;
    // With glyphs 10 wide, "go on-line" has the words 20, 30 and 40, so the widest is 40. A
    // no-break space counts as part of its word.
    for (const Glyph& glyph : glyphs) {
        if (!glyph.isSpace) word += glyph.advance;
        widestWord = std::max(widestWord, word);
        if (glyph.mayBreakAfter) word = 0;
    }
    for (const Line& line : BreakLines(std::numeric_limits<float>::max()))
        widestLine = std::max(widestLine, line.width);
}

std::vector<TextLayout::Line> TextLayout::BreakLines(float width) const {
    std::vector<Line> lines;
    Line line;
    Line lastChance;  // the line as it was where it could last be broken
    float pen = 0;
    const auto finish = [&](Line finished) {
        lines.push_back(finished);
        line = lastChance = {finished.end, finished.end, 0};
        pen = 0;
    };
    while (line.end < std::ssize(glyphs)) {
        const Glyph& glyph = glyphs[line.end];
        // Keeps a character's glyphs together and lets an empty line take its first glyph however
        // narrow the width, without which the loop would never advance.
        const bool startsCharacter = line.end > line.begin && glyph.cluster != glyphs[line.end - 1].cluster;
        if (!glyph.isSpace && startsCharacter && pen + glyph.advance > width + widthTolerance) {
            // Goes back to the last break and lays out what followed it again. At 10 a glyph and a
            // width of 50, "ab cde" overflows at "e", so the line ends after the space and "cde"
            // starts the next.
            if (lastChance.end > line.begin) {
                finish(lastChance);
                continue;
            }
            // A word wider than the line: as much of it as leaves room for a hyphen, and at least one character.
            Line broken = line;
            // At 10 a glyph, hyphen included, and a width of 50, "abcdefgh" overflows at "f" with
            // 50 kept; dropping "e" leaves 40, and the hyphen brings it to 50.
            float kept = pen;
            while (kept + hyphenAdvance > width + widthTolerance && broken.end - broken.begin > 1) {
                const int cluster = glyphs[broken.end - 1].cluster;
                while (broken.end - broken.begin > 1 && glyphs[broken.end - 1].cluster == cluster) {
                    kept -= glyphs[--broken.end].advance;
                }
            }
            broken.width = kept + hyphenAdvance;
            broken.hyphenated = true;
            finish(broken);
            continue;
        }
        pen += glyph.advance;
        ++line.end;
        // The pen moves over spaces but the width does not, so spaces at the end of a line neither
        // widen it nor push it over.
        if (!glyph.isSpace) line.width = pen;
        if (glyph.mayBreakAfter) lastChance = line;
        if (!glyph.font) finish(line);
    }
    // Added even when empty, so empty text has one line and a final line break opens another.
    lines.push_back(line);
    return lines;
}

std::vector<TextLayout::Glyph> TextLayout::GlyphsOf(const Line& line) const {
    std::vector<Glyph> kept(glyphs.begin() + line.begin, glyphs.begin() + line.end);
    if (!line.hyphenated || kept.empty()) return kept;
    for (ShapedGlyph dash : hyphen) {
        // The hyphen has no character of its own in the source, so it borrows the one before it.
        dash.cluster = kept.back().cluster;
        kept.push_back({dash, fonts.front().get()});
    }
    return kept;
}

std::vector<TextLayout::Glyph> TextLayout::Ellipsize(const Line& line, float width) const {
    // Without a font there are no glyphs, so this also guards fonts.front().
    if (glyphs.empty()) return {};
    Font* font = fonts.front().get();
    const auto dots = font->Shape(font->HasGlyph(U'…') ? U"…" : U"...");
    for (const ShapedGlyph& dot : dots) width -= dot.advance;

    std::vector<Glyph> kept;
    // The dots' room is already taken off. At 10 a glyph and a width of 40, "ab cdef" keeps "ab"
    // and the space, which is then dropped to give "ab…". If not even the dots fit, they are still
    // returned alone.
    for (int i = line.begin; i < line.end && (width -= glyphs[i].advance) >= 0; ++i) kept.push_back(glyphs[i]);
    while (!kept.empty() && kept.back().isSpace) kept.pop_back();
    for (ShapedGlyph dot : dots) {
        dot.cluster = kept.empty() ? 0 : kept.back().cluster;
        kept.push_back({dot, font});
    }
    return kept;
}

}  // namespace Engine
