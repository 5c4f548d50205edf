/*
 * Turns an image's settings into shapes, quads or sectors on a draw list. Draw works out the
 * texture and the sprite's part of it once, as a Paint, and hands that to one routine for whole,
 * sliced, tiled or filled drawing. Those routines cut the rectangle and the texture area by
 * fractions through Part, which keeps the two in step.
 */
#include "engine/ui/image.h"

#include "engine/render/draw_list.h"

namespace Engine {
namespace {

constexpr float maxTiles = 4096;

/// The part of a rectangle between two corners that are given as fractions of it.
Rect Part(const Rect& whole, Vec2 from, Vec2 to) {
    return Rect::FromCorners(whole.Min() + whole.Size() * from, whole.Min() + whole.Size() * to);
}

}  // namespace

void Image::SetNativeSize() {
    if (ActiveSprite()) Owner()->SetSize(ActiveSprite()->NativeSize());
}

Vec2 Image::PreferredSize() const {
    const auto& shown = ActiveSprite();
    if (!shown) return {};
    if (type == Type::Simple || type == Type::Filled) return shown->NativeSize();
    // Sliced and tiled sprites ask for no more than their borders: two borders of 12 at density 2
    // need 12 units.
    return Vec2(shown->border.x + shown->border.z, shown->border.y + shown->border.w) / shown->density;
}

Rect Image::FittedRect() const {
    const Rect& rect = Owner()->GetRect();
    if (!preserveAspect || !ActiveSprite()) return rect;
    // The lower limit of 1 keeps an empty sprite from causing a division by zero.
    const Vec2 natural = glm::max(ActiveSprite()->rect.Size(), 1.0f);
    const Vec2 size = natural * std::min(rect.width / natural.x, rect.height / natural.y);
    // The pivot is the origin of local space. A 200 by 100 sprite in a 100 by 100 rectangle scales
    // by 0.5 and, with a centred pivot, spans (-50, -25) to (50, 25).
    return Rect::FromCorners(-size * Owner()->Pivot(), size * (1.0f - Owner()->Pivot()));
}

void Image::Draw(DrawList& list) {
    Paint paint{color};
    const auto& shown = ActiveSprite();
    const bool hasSprite = shown && shown->texture;
    if (hasSprite) {
        const Vec2 size = shown->texture->Size();
        paint = {color, shown->texture.get(), Rect::FromCorners(shown->rect.Min() / size, shown->rect.Max() / size)};
    }
    // A material's texture replaces the sprite's but keeps its texture coordinates.
    paint.texture = PictureOr(paint.texture);

    // A full amount falls through to DrawWhole.
    if (type == Type::Filled && fillAmount < 1) return DrawFilled(list, paint);
    if (type == Type::Sliced && hasSprite && shown->border != Vec4()) return DrawSliced(list, paint);
    if (type == Type::Tiled && hasSprite) return DrawTiled(list, paint);
    DrawWhole(list, paint);
}

void Image::DrawWhole(DrawList& list, const Paint& paint) const {
    const RoundedRect shape{FittedRect(), cornerRadius};
    if (strokeWidth > 0 && !paint.texture) return list.AddRing(shape, strokeWidth, color);
    list.AddShape(shape, paint, softness);
}

void Image::DrawSliced(DrawList& list, const Paint& paint) const {
    const Sprite& shown = *ActiveSprite();
    const Rect& rect = Owner()->GetRect();
    const Vec2 low(shown.border.x, shown.border.y);
    const Vec2 high(shown.border.z, shown.border.w);
    // Borders that have no room shrink until they meet.
    const Vec2 room = glm::max(rect.Size() * shown.density, low + high);
    const Vec2 cuts[] = {{}, low / room, 1.0f - high / room, {1, 1}};
    const Vec2 uvCuts[] = {{}, low / shown.rect.Size(), 1.0f - high / shown.rect.Size(), {1, 1}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const Rect& whole, const Vec2* at) {
                return Part(whole, {at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y});
            };
            list.AddQuad(cell(rect, cuts), {paint.color, paint.texture, cell(paint.uv, uvCuts)});
        }
    }
}

void Image::DrawTiled(DrawList& list, const Paint& paint) const {
    const Rect& rect = Owner()->GetRect();
    if (!list.IsVisible(rect)) return;
    Vec2 tile = glm::max(ActiveSprite()->NativeSize(), 1.0f);
    // Both sides grow by the square root of the excess: 1280 by 1280 units with tiles of 10 would
    // take 16384, four times the limit, so the tiles become 20 and 64 by 64 remain.
    tile *= std::sqrt(std::max(rect.width / tile.x * rect.height / tile.y / maxTiles, 1.0f));
    const Vec2 count = rect.Size() / tile;
    for (int row = 0; row < CeilToInt(count.y); ++row) {
        for (int column = 0; column < CeilToInt(count.x); ++column) {
            const Vec2 start(column, row);
            // The last tile may be partial: with a count of 2.5 the third covers 0.5 and shows
            // half the picture.
            const Vec2 end = glm::min(start + 1.0f, count);
            list.AddQuad(Part(rect, start / count, end / count),
                         {paint.color, paint.texture, Part(paint.uv, {}, end - start)});
        }
    }
}

void Image::DrawFilled(DrawList& list, const Paint& paint) const {
    const Rect rect = FittedRect();
    const float amount = Clamp01(fillAmount);
    if (fillMethod == FillMethod::Radial360) {
        const float sweep = 360 * amount;
        // A quarter sweeps 90 degrees from 0 up to the top at 90; reversed, it runs from 90 to
        // 180.
        return list.AddSector({rect, cornerRadius}, paint, fillReversed ? 90 : 90 - sweep, sweep, strokeWidth);
    }
    const Vec2 share = fillMethod == FillMethod::Horizontal ? Vec2(amount, 1) : Vec2(1, amount);
    // A reversed quarter starts at 0.75. The texture is cut by the same fractions, so the picture
    // is uncovered and not squeezed.
    const Vec2 from = fillReversed ? 1.0f - share : Vec2();
    list.AddShape({Part(rect, from, from + share), cornerRadius},
                  {paint.color, paint.texture, Part(paint.uv, from, from + share)});
}

}  // namespace Engine
