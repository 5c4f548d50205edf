/*
 * Lays glyphs side by side on shelves, which stack down the newest page. Older pages take no more
 * glyphs.
 */
#include "engine/render/glyph_atlas.h"

#include <utility>

namespace Engine {
namespace {

constexpr std::size_t pageLimit = 8;
constexpr int shelfStep = 8;  // pixels

}  // namespace

GlyphAtlas::Shelf& GlyphAtlas::ShelfFor(int width, int height) {
    for (Shelf& shelf : shelves) {
        // Keeps low glyphs off tall shelves: a height of 20 accepts shelves from 20 to 38.
        const bool suits = shelf.height >= height && shelf.height <= height * 3 / 2 + shelfStep;
        if (suits && shelf.used + width <= pageSize) return shelf;
    }
    int top = shelves.empty() ? pageSize : shelves.back().top + shelves.back().height;
    if (top + height > pageSize) {
        // Glyphs on the dropped page find their weak pointers expired, unless a picture still
        // holds it.
        if (pages.size() == pageLimit) pages.pop_front();
        pages.push_back(std::make_shared<Texture>(pageSize, pageSize, PixelFormat::Coverage));
        pages.back()->mipmaps = false;
        shelves.clear();
        top = 0;
    }
    // A height of 20 makes a shelf of 24, cut short at the page's end.
    return shelves.emplace_back(
        Shelf{.top = top, .height = std::min((height / shelfStep + 1) * shelfStep, pageSize - top)});
}

GlyphAtlas::Place GlyphAtlas::Add(int width, int height, ByteView coverage) {
    Shelf& shelf = ShelfFor(width, height);
    const int left = std::exchange(shelf.used, shelf.used + width);
    pages.back()->SetBlock(left, shelf.top, width, height, coverage);
    // Shelves count from the top, uv from the bottom.
    const Vec2 min(left, pageSize - shelf.top - height);
    const Vec2 page(pageSize);
    return {pages.back(), Rect::FromCorners(min / page, (min + Vec2(width, height)) / page)};
}

}  // namespace Engine
