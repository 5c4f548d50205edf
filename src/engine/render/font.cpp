/*
 * Turns a font file into shaped text and glyph pictures: HarfBuzz picks and places the glyphs,
 * FreeType draws them, and both read the same bytes, which the face keeps. `Shape` gives glyph ids
 * with lengths in units of the font size. `Rasterize` takes such an id with a size in pixels and
 * looks it up in one of two caches, drawing on a miss. Outline glyphs go into the shared glyph
 * atlas and are drawn again once their page is gone; pictures from a font without outlines are
 * loaded once and scaled.
 */
#include "engine/render/font.h"

#include <ft2build.h>
#include <hb-ot.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <unordered_map>

#include "engine/base/error.h"
#include "engine/base/run_local.h"
#include "engine/render/glyph_atlas.h"
#include "engine/storage/files.h"

namespace Engine {
namespace {

constexpr float fixedOne = 64;  // FreeType's 26.6 numbers
// Stands in when the font has no "H" to measure.
constexpr float usualCapHeight = 0.7f;

// Turns a C library's release function into a deleter type. `std::unique_ptr` skips it for null,
// so the function is not called for a handle that was never made.
template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};
// `T` is the record that a handle points to, not the handle type: `FT_GlyphRec` for an `FT_Glyph`.
template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;
using OwnedGlyph = Owned<FT_GlyphRec, FT_Done_Glyph>;

// `isBlank` stays true for a glyph that had nothing to store or failed to draw. It tells such an
// entry, which has no page, from one whose page the atlas has given up.
struct CachedGlyph {
    GlyphAtlas::Place place;
    Rect bounds;
    bool isBlank = true;
};

/// FreeType's glyph operations replace the glyph that they are given.
template <class Operation>
bool Transform(OwnedGlyph& glyph, Operation operation) {
    // Ownership is let go during the call, as FreeType may destroy the old glyph and put a new one
    // in its place; keeping it would free the old one twice. Whatever the handle holds afterwards
    // is owned again, after an error too.
    FT_Glyph handle = glyph.release();
    const FT_Error error = operation(&handle);
    glyph.reset(handle);
    return error == 0;
}

/// With a blank pixel all round, so that filtering finds no neighbour.
CachedGlyph Store(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& bitmap = glyph.bitmap;
    const int width = static_cast<int>(bitmap.width) + 2;
    const int height = static_cast<int>(bitmap.rows) + 2;
    // A space has no pixels, so it ends here as a blank glyph.
    if (!bitmap.buffer || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || std::max(width, height) > GlyphAtlas::pageSize)
        return {};
    Bytes coverage(static_cast<std::size_t>(width) * height);
    // The offset is signed and goes by `pitch`, since rows in the bitmap may be padded and the
    // pitch may be negative.
    for (int row = 0; row < height - 2; ++row)
        std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, bitmap.width,
                    &coverage[static_cast<std::size_t>(row + 1) * width + 1]);
    // The lower left corner from the pen, with y up and the border included. A bitmap of 12 rows
    // that stands on the baseline has `top` 12 and `height` 14, so it reaches from 12 + 1 - 14 =
    // -1 to 13.
    const Vec2 corner(glyph.left - 1, glyph.top + 1 - height);
    return {RunLocal<GlyphAtlas>().Add(width, height, coverage),
            Rect::FromCorners(corner, corner + Vec2(width, height)), false};
}

std::shared_ptr<Texture> FromPremultipliedBgra(const FT_Bitmap& bitmap) {
    Bytes rgba;
    rgba.reserve(std::size_t{bitmap.width} * bitmap.rows * 4);
    for (unsigned i = 0; i < bitmap.width * bitmap.rows; ++i) {
        const std::uint8_t* pixel = bitmap.buffer + static_cast<std::ptrdiff_t>(i / bitmap.width) * bitmap.pitch +
                                    static_cast<std::ptrdiff_t>(i % bitmap.width) * 4;
        // Reorders to RGB and divides the alpha out: 64 at alpha 128 becomes 64 * 255 / 128 = 127.
        // The lower bound of 1 keeps clear pixels from dividing by zero, and the cap holds a
        // channel brighter than its alpha to a byte.
        for (const int channel : {2, 1, 0})
            rgba.push_back(static_cast<std::uint8_t>(std::min(pixel[channel] * 255 / std::max<int>(pixel[3], 1), 255)));
        rgba.push_back(pixel[3]);
    }
    return std::make_shared<Texture>(bitmap.width, bitmap.rows, std::move(rgba));
}

}  // namespace

// Members end in reverse order, and that order matters: the shaper and the outlines go before the
// library, and the bytes that they read go last.
struct Font::Face {
    Bytes file;
    Owned<FT_LibraryRec_, FT_Done_FreeType> library;  // its own, so that a font can be opened on any thread
    Owned<FT_FaceRec, FT_Done_Face> outlines;
    Owned<hb_font_t, hb_font_destroy> shaper;
    float unitsPerEm = 1;
    float capHeight = usualCapHeight;
    std::unordered_map<std::uint64_t, CachedGlyph> glyphs;
    std::unordered_map<unsigned, GlyphPicture> colorGlyphs;  // with bounds in units of the font size

    // Loads an outline, grows it by `spread`, renders it and stores it in the atlas. `size` and
    // `spread` are in sixty-fourths of a pixel. A failure gives a blank glyph.
    CachedGlyph DrawOutline(unsigned id, FT_F26Dot6 size, int phase, FT_Fixed spread) const {
        FT_Glyph loaded = nullptr;
        // The face keeps one current size, so it is set for each drawing. A resolution of 0 means
        // 72 dots an inch, where a point is a pixel.
        if (FT_Set_Char_Size(outlines.get(), 0, size, 0, 0) ||
            FT_Load_Glyph(outlines.get(), id, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ||
            FT_Get_Glyph(outlines->glyph, &loaded))
            return {};
        OwnedGlyph glyph(loaded);
        if (FT_Stroker created = nullptr; spread > 0 && !FT_Stroker_New(library.get(), &created)) {
            const Owned<FT_StrokerRec_, FT_Stroker_Done> stroker(created);
            FT_Stroker_Set(created, spread, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            // Takes the outer border alone, which gives a filled, grown glyph and not a hollow
            // line. If stroking fails, the glyph is drawn without the spread.
            Transform(glyph, [&](FT_Glyph* handle) { return FT_Glyph_StrokeBorder(handle, created, false, true); });
        }
        if (!glyph) return {};
        FT_BBox box;
        FT_Glyph_Get_CBox(glyph.get(), FT_GLYPH_BBOX_PIXELS, &box);
        // Measured before rendering, so that a glyph too large for a page costs no bitmap. `Store`
        // checks again with the border included.
        if (std::max(box.xMax - box.xMin, box.yMax - box.yMin) > GlyphAtlas::pageSize) return {};
        // Phase 1 of 3 moves the outline right by 64 / 3, rounded to 21 sixty-fourths of a pixel.
        FT_Vector shift{RoundToInt(fixedOne * static_cast<float>(phase) / phases), 0};
        if (!Transform(glyph, [&](FT_Glyph* handle) {
                return FT_Glyph_To_Bitmap(handle, FT_RENDER_MODE_NORMAL, &shift, true);
            }))
            return {};
        return Store(*reinterpret_cast<FT_BitmapGlyph>(glyph.get()));
    }

    GlyphPicture LoadColorGlyph(unsigned id) const {
        if (FT_Select_Size(outlines.get(), 0) || FT_Load_Glyph(outlines.get(), id, FT_LOAD_COLOR)) return {};
        const FT_GlyphSlotRec& slot = *outlines->glyph;
        if (!slot.bitmap.buffer || slot.bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return {};
        const auto texture = FromPremultipliedBgra(slot.bitmap);
        // The first bitmap size in the font serves all sizes, so bounds are divided by its pixels
        // per em. At 100 pixels per em, a bitmap 120 wide is 1.2 units, which `Rasterize` makes 24
        // pixels at size 20.
        const Vec2 em(std::max<int>(outlines->size->metrics.y_ppem, 1));
        const Vec2 corner(slot.bitmap_left, slot.bitmap_top - texture->Height());
        return {texture, {0, 0, 1, 1}, Rect::FromCorners(corner / em, (corner + texture->Size()) / em), true};
    }
};

Font::Font(Bytes file, std::string name) : name(std::move(name)), face(std::make_unique<Face>()) {
    // Moved in before anything reads it: neither library copies the bytes, so they must stay where
    // they are as long as the face.
    face->file = std::move(file);
    const ByteView bytes = face->file;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) throw Error::NotSupported("FreeType cannot start.");
    face->library.reset(library);
    FT_Face outlines = nullptr;
    FT_New_Memory_Face(library, bytes.data(), std::ssize(bytes), 0, &outlines);
    face->outlines.reset(outlines);
    // The result of opening shows in the handle, which stays null on failure. HarfBuzz needs the
    // tables of an SFNT file, which some formats that FreeType opens lack.
    if (!outlines || !FT_IS_SFNT(outlines)) throw Error(ErrorKind::Format, "This is no TrueType or OpenType font.");

    const Owned<hb_blob_t, hb_blob_destroy> blob(
        hb_blob_create(AsText(bytes).data(), bytes.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    const Owned<hb_face_t, hb_face_destroy> tables(hb_face_create(blob.get(), 0));
    // The font keeps its own references to the face and the blob, so both locals may go. Its scale
    // starts as the units per em, which is why `Shape` divides by them.
    face->shaper.reset(hb_font_create(tables.get()));
    face->unitsPerEm = static_cast<float>(hb_face_get_upem(tables.get()));

    hb_codepoint_t capital = 0;
    hb_glyph_extents_t extents{};
    if (hb_font_get_nominal_glyph(face->shaper.get(), 'H', &capital) &&
        hb_font_get_glyph_extents(face->shaper.get(), capital, &extents) && extents.y_bearing > 0)
        face->capHeight = static_cast<float>(extents.y_bearing) / face->unitsPerEm;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
    return std::make_shared<Font>(ReadFile(path), path.stem().string());
}

// Here because `Face` must be complete where its owner is destroyed.
Font::~Font() = default;

float Font::CapHeight() const { return face->capHeight; }

// Index 0 is the glyph for missing characters.
bool Font::HasGlyph(char32_t character) const { return FT_Get_Char_Index(face->outlines.get(), character) != 0; }

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text) const {
    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    const std::vector<std::uint32_t> characters(text.begin(), text.end());
    hb_buffer_add_utf32(buffer.get(), characters.data(), static_cast<int>(characters.size()), 0, -1);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    // Fills in only what is not yet set, so script and language are guessed while the direction
    // stays left to right.
    hb_buffer_guess_segment_properties(buffer.get());
    // Without typographic ligatures the caret can stand between any two letters.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(face->shaper.get(), buffer.get(), &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    std::vector<ShapedGlyph> glyphs;
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph id and no longer a character.
        glyphs.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster),
                          static_cast<float>(positions[i].x_advance) / face->unitsPerEm,
                          Vec2(positions[i].x_offset, positions[i].y_offset) / face->unitsPerEm});
    }
    return glyphs;
}

GlyphPicture Font::Rasterize(unsigned glyph, float pixelSize, int phase, float spread) {
    if (!FT_IS_SCALABLE(face->outlines)) {
        // One entry for each glyph, whatever the size; `phase` and `spread` have no effect here. A
        // glyph that fails to load is remembered as an empty picture.
        const auto [entry, isNew] = face->colorGlyphs.try_emplace(glyph);
        if (isNew) entry->second = face->LoadColorGlyph(glyph);
        GlyphPicture picture = entry->second;
        picture.bounds = Rect::FromCorners(picture.bounds.Min() * pixelSize, picture.bounds.Max() * pixelSize);
        return picture;
    }

    // Both have to fit 16 bits for the key below, which caps them just under 1024 pixels.
    const auto size = SaturateTo<std::uint16_t>(pixelSize * fixedOne + 0.5f);
    const auto stroke = SaturateTo<std::uint16_t>(spread * fixedOne + 0.5f);
    // From the top: 24 bits of glyph, 8 of phase, 16 of size, 16 of stroke. A phase outside 0 to
    // 255 would run into the glyph's bits.
    const std::uint64_t key =
        std::uint64_t{glyph} << 40 | std::uint64_t(phase) << 32 | std::uint64_t{size} << 16 | stroke;
    const auto [entry, isNew] = face->glyphs.try_emplace(key);
    CachedGlyph& cached = entry->second;
    // Draws again when the atlas has dropped the page. Blank glyphs have no page to lose and are
    // not tried twice.
    if (isNew || (!cached.isBlank && cached.place.page.expired()))
        cached = face->DrawOutline(glyph, size, phase, stroke);
    return {cached.place.page.lock(), cached.place.uv, cached.bounds};
}

}  // namespace Engine
