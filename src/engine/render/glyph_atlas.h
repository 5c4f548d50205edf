#pragma once

#include <deque>
#include <memory>

#include "engine/render/texture.h"

namespace Engine {

/// Packs the glyphs of all fonts into a few textures, so that a label is one batch. When they are full the oldest is
/// given up, and its glyphs are drawn again as they are needed.
class GlyphAtlas {
public:
    static constexpr int pageSize = 1024;

    struct Place {
        std::weak_ptr<Texture> page;
        Rect uv;
    };

    /// `coverage` is a byte a pixel, the top row first, and no larger than a page.
    Place Add(int width, int height, ByteView coverage);

private:
    struct Shelf {
        int top = 0;
        int height = 0;
        int used = 0;
    };

    Shelf& ShelfFor(int width, int height);

    std::deque<std::shared_ptr<Texture>> pages;
    std::vector<Shelf> shelves;  // of the last page
};

}  // namespace Engine
