#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace Engine {

/// One glyph of a shaped text. Lengths are in units of the font size.
struct ShapedGlyph {
    unsigned id = 0;
    /// The index of the first character that it stands for.
    int cluster = 0;
    float advance = 0;
    Vec2 offset;
};

/// A glyph, drawn at one size.
struct GlyphPicture {
    std::shared_ptr<Texture> texture;  // none for a blank glyph
    Rect uv;
    /// In pixels from the pen.
    Rect bounds;
    bool isColored = false;
};

/// A typeface from a TrueType or OpenType file. Main thread only, once it is made.
class Font final : public Object {
public:
    /// Horizontal positions within a pixel at which a glyph can be drawn.
    static constexpr int phases = 3;

    /// Throws the format error when the bytes are no font.
    explicit Font(Bytes file, std::string name = {});
    static std::shared_ptr<Font> Load(const std::filesystem::path& path);
    ~Font() override;

    std::string name;

    /// In units of the font size.
    float CapHeight() const;
    bool HasGlyph(char32_t character) const;

    std::vector<ShapedGlyph> Shape(std::u32string_view text) const;
    /// `spread` pixels are added all round the glyph, for an outline.
    GlyphPicture Rasterize(unsigned glyph, float pixelSize, int phase = 0, float spread = 0);

private:
    struct Face;
    std::unique_ptr<Face> face;
};

}  // namespace Engine
