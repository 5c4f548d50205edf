/*
 * Turns quads, rounded shapes, rings, sectors and blurs into vertices, indices and batches, kept
 * in drawing order. `Begin` must come first, as it sets the clip for the whole picture that later
 * clips narrow. The drawing methods test visibility, let `BatchFor` choose scissor, shaped clip
 * and mip level, and call `Open`, which continues the last batch or starts a new one. Faces are
 * counted to the last batch, so `Open` has to precede them. Soft edges are made of geometry:
 * outlines whose coverage falls to zero, joined by bands.
 */
#include "engine/render/draw_list.h"

#include <utility>

namespace Engine {
namespace {

/// Below this many pixels, switching blending off costs more than it saves.
constexpr float smallestOpaqueArea = 96 * 96;
constexpr int shadowBands = 4;
constexpr float sectorStep = 2;  // degrees
constexpr int deepestMipLevel = 7;
constexpr float mostTexelsPerPixel = 1.8f;  // the next smaller copy, at 0.9, would be barely softer
constexpr int mostCornerSteps = 48;         // reached at a radius of about 700 pixels
// Pixels a shape may fall short of the picture's edge and still cover it: under half, it has every pixel's centre.
constexpr float coverSlack = 0.4f;

Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.Min(), b.Min());
    // Rectangles that do not meet give a size of zero, not a negative one: 0 to 10 and 20 to 30
    // give 20 to 20.
    return Rect::FromCorners(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

Rect Grown(const Rect& rect, Vec2 margin) { return Rect::FromCorners(rect.Min() - margin, rect.Max() + margin); }

bool Encloses(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.Max().x >= inner.Max().x && outer.Max().y >= inner.Max().y;
}

/// The smallest copy of a texture that still has about a texel for each pixel.
int MipLevelFor(float texelsPerPixel) {
    int level = 0;
    // Each level halves the density: 4 texels per pixel become 2, then 1, which gives level 2,
    // while 1.8 stays at level 0.
    while (texelsPerPixel > mostTexelsPerPixel && level < deepestMipLevel) {
        texelsPerPixel /= 2;
        ++level;
    }
    return level;
}

/// How far the edge of a shape is from its centre in a direction.
float Reach(const RoundedRect& shape, Vec2 direction) {
    const Vec2 half = shape.rect.Size() / 2.0f;
    // The shape is symmetric, so one quadrant is enough. The small floor avoids dividing by zero
    // along an axis.
    const Vec2 way = glm::max(glm::abs(direction), 1e-6f);
    const float toSide = std::min(half.x / way.x, half.y / way.y);
    const float radius = shape.EffectiveRadius();
    const Vec2 corner = half - radius;
    // The ray leaves through a straight part of a side, before any rounding.
    if (way.x * toSide <= corner.x || way.y * toSide <= corner.y) return toSide;
    // Otherwise it leaves through the corner's arc: this is the farther solution of |t * way -
    // corner| = radius, for a direction of length 1. With a half size of 10 by 10 and a radius of
    // 10, `corner` is zero and the result is 10 in every direction.
    const float along = glm::dot(way, corner);
    return along + std::sqrt(std::max(0.0f, along * along - glm::dot(corner, corner) + radius * radius));
}

}  // namespace

std::optional<Affine> Affine::Inverse() const {
    const float determinant = Determinant();
    // Written as a negated comparison so that a determinant that is not a number is refused too.
    if (!(std::abs(determinant) > 1e-6f)) return std::nullopt;
    Affine inverse{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant, {}};
    // The origin is still zero here, so the call applies only the inverted axes.
    inverse.origin = -inverse(origin);
    return inverse;
}

// Quarter turns count as aligned, since they still map rectangles to upright ones. At 45 degrees
// both sums are about 1.41, and the answer is no.
bool Affine::IsAxisAligned() const {
    const float straight = std::abs(xAxis.x) + std::abs(yAxis.y);
    const float across = std::abs(xAxis.y) + std::abs(yAxis.x);
    return std::min(straight, across) <= 1e-4f * std::max(straight, across);
}

Rect Affine::Bounds(const Rect& rect) const {
    const Vec2 center = (*this)(rect.Center());
    // Absolute values add up the reach of both axes: a 10 by 10 square turned by 45 degrees gets a
    // half size of 7.07 each way.
    const Vec2 half = (glm::abs(xAxis * rect.width) + glm::abs(yAxis * rect.height)) / 2.0f;
    return Rect::FromCorners(center - half, center + half);
}

bool RoundedRect::Contains(Vec2 point) const {
    const float corner = EffectiveRadius();
    // How far the point lies past the centres of the corner arcs, zero along the straight parts.
    // With a half size of 10 and a radius of 4, a point 9 by 9 from the centre is 3 by 3 beyond, a
    // length of 4.24, and so outside.
    const Vec2 beyond = glm::max(glm::abs(point - rect.Center()) - (rect.Size() / 2.0f - corner), 0.0f);
    return rect.Contains(point) && glm::length(beyond) <= corner + 1e-3f;
}

void DrawList::Begin(int pictureWidth, int pictureHeight) {
    width = pictureWidth;
    height = pictureHeight;
    background = Color::Black();
    // `plainSurround` is not reset, so the last plain colour that filled a picture carries over to
    // the next one.
    surround = plainSurround;
    transform = {};
    tint = Color::White();
    DropAll();
    shapedClips.clear();
    clips.assign(1, {Rect::FromCorners({}, {width, height})});
}

// Leaves the clips alone: drawing goes on under them, and later batches still refer to
// `shapedClips` by index.
void DrawList::DropAll() {
    vertices.clear();
    indices.clear();
    batches.clear();
    textures.clear();
}

void DrawList::PushClip(const RoundedRect& shape) {
    // Starts from a copy, so a plain rectangle inside a shaped clip keeps that shape.
    Clip clip = clips.back();
    const Rect bounds = transform.Bounds(shape.rect);
    // An empty clip, or one under a transform without an inverse, gets an empty scissor, which
    // makes `IsVisible` refuse everything until it is popped.
    const bool isEmpty = shape.rect.width <= 0 || shape.rect.height <= 0 || !transform.Inverse();
    const Rect wholePixels = Rect::FromCorners(glm::round(bounds.Min()), glm::round(bounds.Max()));
    clip.scissor = isEmpty ? Rect() : Intersection(clip.scissor, wholePixels);
    if (!isEmpty && (shape.radius > 0 || !transform.IsAxisAligned())) {
        clip.shapedClip = static_cast<int>(shapedClips.size());
        // Only transforms that have an inverse get here, so `NeedsShapedClip` may dereference it
        // unchecked.
        shapedClips.push_back({transform, shape});
    }
    clips.push_back(clip);
}

void DrawList::PopClip() { clips.pop_back(); }

// Also keeps out empty rectangles and flattened transforms, by whose size or scale later steps
// divide.
bool DrawList::IsVisible(const Rect& rect) const {
    const Rect& scissor = clips.back().scissor;
    return rect.width > 0 && rect.height > 0 && scissor.width > 0 && scissor.height > 0 &&
           std::abs(transform.Determinant()) > 1e-6f && scissor.Overlaps(transform.Bounds(rect));
}

bool DrawList::NeedsShapedClip(const Rect& bounds) const {
    if (clips.back().shapedClip < 0) return false;
    const auto& [toPixels, shape] = shapedClips[clips.back().shapedClip];
    // For a turned clip the scissor is only its bounding box.
    if (!toPixels.IsAxisAligned()) return true;
    // The scissor does the straight sides, so only what reaches into a corner needs more.
    const Rect local = toPixels.Inverse()->Bounds(bounds);
    const Vec2 reach = glm::abs(local.Center() - shape.rect.Center()) + local.Size() / 2.0f;
    const Vec2 straight = shape.rect.Size() / 2.0f - shape.EffectiveRadius();
    // A corner is touched only when both axes pass the straight part. For a 100 by 40 shape with
    // radius 10 that part is 40 by 10, so content reaching 45 by 8 needs no shaped clip.
    return reach.x > straight.x && reach.y > straight.y;
}

DrawList::Batch DrawList::BatchFor(const Rect& rect, const Paint& paint) const {
    Batch batch{paint.texture, clips.back().scissor};
    if (NeedsShapedClip(transform.Bounds(rect))) batch.shapedClip = clips.back().shapedClip;
    if (paint.texture && paint.texture->mipmaps) {
        // Texels per pixel on each axis; the lower one decides, so an unevenly scaled picture is
        // not blurred along its sharper axis. 1024 texels on 256 pixels give 4.
        const Vec2 density = glm::abs(paint.uv.Size()) * paint.texture->Size() / (rect.Size() * transform.Scale());
        batch.mipLevel = MipLevelFor(std::min(density.x, density.y));
    }
    return batch;
}

// A shaped clip rules this out because its edges need blending. The area is measured in pixels:
// 100 by 100 at scale 1 is enough, 100 by 50 is not.
bool DrawList::CanSkipBlending(const Batch& batch, const Rect& rect, const Paint& paint) const {
    return paint.color.a * tint.a >= 1 && (!paint.texture || paint.texture->IsOpaque()) && batch.shapedClip < 0 &&
           rect.width * rect.height * std::abs(transform.Determinant()) >= smallestOpaqueArea;
}

bool DrawList::CoversPicture(const Batch& batch, const Rect& rect) const {
    // The bottom clip is the whole picture, as `Begin` set it.
    const Rect& picture = clips.front().scissor;
    return batch.scissor == picture && transform.IsAxisAligned() &&
           Encloses(Grown(transform.Bounds(rect), Vec2(coverSlack)), picture);
}

void DrawList::Open(Batch batch) {
    if (!batches.empty()) {
        const Batch& last = batches.back();
        // A blur neither joins a batch nor lets later geometry join its own. `hidesAll` needs no
        // comparison, since it is set on blurs alone.
        if (last.texture == batch.texture && last.scissor == batch.scissor && last.shapedClip == batch.shapedClip &&
            last.opaque == batch.opaque && last.mipLevel == batch.mipLevel && last.blur == 0 && batch.blur == 0)
            return;
    }
    batch.firstIndex = indices.size();
    batches.push_back(batch);
    if (batch.texture) textures.push_back(Pin(batch.texture));
}

std::uint32_t DrawList::AddVertex(Vec2 point, const Rect& rect, const Paint& paint, float coverage) {
    const Vec2 uv = paint.uv.Min() + (point - rect.Min()) / rect.Size() * paint.uv.Size();
    const Color color = paint.color * tint;
    vertices.push_back(
        {transform(point), {uv.x, 1 - uv.y}, Color32::From(color.WithAlpha(1) * (Clamp01(color.a) * coverage))});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void DrawList::AddFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
    batches.back().indexCount += 6;
}

// Both outlines must have `count` points in the same order. The modulo closes the loop from the
// last point to the first.
void DrawList::AddBand(std::uint32_t outer, std::uint32_t inner, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t next = (i + 1) % count;
        AddFace(outer + i, outer + next, inner + next, inner + i);
    }
}

int DrawList::CornerSteps(float radius) const {
    // A radius of 16 pixels gives 7.2, so 8 steps; a radius of 0 gives none, which leaves one
    // point per corner.
    const Vec2 scale = transform.Scale();
    // So many that no chord is more than a tenth of a pixel from its arc: pi * sqrt(r / 3.2), about 1.8 * sqrt(r).
    return std::min(CeilToInt(1.8f * std::sqrt(radius * std::max(scale.x, scale.y))), mostCornerSteps);
}

/// Counter-clockwise from the right side: `steps` + 1 points for each corner.
std::uint32_t DrawList::AddOutline(const RoundedRect& shape, Vec2 inset, int steps, const Paint& paint,
                                   float coverage) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // A negative inset grows the shape. The number of points depends on `steps` alone, so outlines
    // with different insets can be joined by `AddBand`.
    const Vec2 half = glm::max(shape.rect.Size() / 2.0f - inset, 0.0f);
    // Without steps a corner is a single point, which must sit at the very corner, so the radius
    // has to be zero.
    const Vec2 radius = steps == 0 ? Vec2() : glm::clamp(shape.EffectiveRadius() - inset, Vec2(), half);
    const float stepAngle = pi / 2 / static_cast<float>(std::max(steps, 1));
    const Vec2 turn(std::cos(stepAngle), std::sin(stepAngle));
    Vec2 side(1, 0);
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 nextSide(-side.y, side.x);
        const Vec2 center = shape.rect.Center() + (side + nextSide) * (half - radius);
        Vec2 direction = side;
        for (int step = 0; step <= steps; ++step) {
            AddVertex(center + direction * radius, shape.rect, paint, coverage);
            // Turns the direction by one step through a fixed rotation, without a sine and cosine
            // for each point.
            direction = direction * turn.x + Vec2(-direction.y, direction.x) * turn.y;
        }
        side = nextSide;
    }
    return first;
}

void DrawList::AddCorners(const Rect& rect, const Paint& paint) {
    const auto first = AddVertex(rect.Min(), rect, paint);
    AddVertex({rect.Max().x, rect.y}, rect, paint);
    AddVertex(rect.Max(), rect, paint);
    AddVertex({rect.x, rect.Max().y}, rect, paint);
    AddFace(first, first + 1, first + 2, first + 3);
}

void DrawList::AddQuad(const Rect& rect, const Paint& paint) {
    if (!IsVisible(rect)) return;
    Batch batch = BatchFor(rect, paint);
    batch.opaque = CanSkipBlending(batch, rect, paint);
    // Nothing drawn so far can be seen any more, so it is dropped. A plain colour then needs no
    // geometry at all, as the background does its work; a texture is still drawn below.
    if (batch.opaque && CoversPicture(batch, rect)) {
        DropAll();
        background = paint.color * tint;
        if (!paint.texture) {
            surround = plainSurround = background;
            return;
        }
    } else if (!paint.texture && CoversPicture(batch, rect)) {
        // A veil over the whole picture darkens the bars beside it too.
        const Color veil = paint.color * tint;
        // White under black at alpha 0.25 gives 0.75.
        const auto mix = [&](float under, float over) { return under + (over - under) * veil.a; };
        surround = {mix(surround.r, veil.r), mix(surround.g, veil.g), mix(surround.b, veil.b), 1};
    }
    Open(batch);
    AddCorners(rect, paint);
}

void DrawList::AddShape(const RoundedRect& shape, const Paint& paint, float softness) {
    const Rect& rect = shape.rect;
    if (rect.width <= 0 || rect.height <= 0 || !IsVisible(Grown(rect, Vec2(softness)))) return;
    const Vec2 pixel = PixelSize();
    const bool isHairline = rect.width < 3 * pixel.x || rect.height < 3 * pixel.y;
    if (shape.radius <= 0 && softness <= 0 && transform.IsAxisAligned() && !isHairline) return AddQuad(rect, paint);

    // At least one pixel wide, half of it inside the shape's edge and half outside.
    const Vec2 feather = glm::max(pixel, softness);
    // A soft shape gets rounded corners even when its own are square.
    const RoundedRect edge{rect, std::max(shape.radius, softness / 2)};
    const int steps = CornerSteps(edge.EffectiveRadius() + softness / 2);
    const auto perCorner = static_cast<std::uint32_t>(steps + 1);
    const Batch blended = BatchFor(Grown(rect, Vec2(softness / 2)), paint);
    Batch inside = blended;
    inside.opaque = CanSkipBlending(blended, rect, paint);

    // Horizontal slices, which a software rasteriser fills faster than a fan.
    Open(inside);
    std::uint32_t outline = AddOutline(edge, feather / 2.0f, steps, paint, 1);
    for (std::uint32_t slice = 0; slice + 1 < 2 * perCorner; ++slice) {
        // The slices begin at the two points with the lowest y. `right` goes up through the last
        // corner and wraps round to the first, while `left` runs backwards through the third and
        // second. With one point per corner a single slice covers the whole rectangle.
        const std::uint32_t right = 3 * perCorner + slice;
        const std::uint32_t left = 3 * perCorner - 1 - slice;
        AddFace(outline + right % (4 * perCorner), outline + (right + 1) % (4 * perCorner), outline + left - 1,
                outline + left);
    }

    Open(blended);
    const int bands = softness > pixel.x ? shadowBands : 1;
    for (int band = 1; band <= bands; ++band) {
        const float outwards = static_cast<float>(band) / static_cast<float>(bands);
        // The inset runs from half the feather inside to half outside. With four bands the
        // coverage falls from 1 to about 0.84, 0.5, 0.16 and 0.
        const auto next =
            AddOutline(edge, feather * (0.5f - outwards), steps, paint, 1 - glm::smoothstep(0.0f, 1.0f, outwards));
        // The new outline is the outer one here and becomes the inner one of the next band.
        AddBand(next, std::exchange(outline, next), 4 * perCorner);
    }
}

void DrawList::AddRing(const RoundedRect& shape, float thickness, Color color) {
    if (!IsVisible(shape.rect)) return;
    const Paint paint{color};
    const Vec2 fringe = PixelSize() / 2.0f;
    const int steps = CornerSteps(shape.EffectiveRadius());
    const auto count = static_cast<std::uint32_t>(4 * (steps + 1));
    Open(BatchFor(shape.rect, paint));
    // Four outlines with coverage 0, 1, 1 and 0 make a soft edge, the solid ring and another soft
    // edge. At a thickness of 4 and a pixel size of 1 the insets are -0.5, 0.5, 3.5 and 4.5.
    const auto first = AddOutline(shape, -fringe, steps, paint, 0);
    AddOutline(shape, fringe, steps, paint, 1);
    // In a ring thinner than a pixel the two solid outlines fall together instead of crossing.
    AddOutline(shape, glm::max(thickness - fringe, fringe), steps, paint, 1);
    AddOutline(shape, thickness + fringe, steps, paint, 0);
    for (std::uint32_t band = 0; band < 3; ++band) AddBand(first + band * count, first + (band + 1) * count, count);
}

void DrawList::AddSector(const RoundedRect& shape, const Paint& paint, float start, float sweep, float thickness) {
    if (sweep <= 0 || !IsVisible(shape.rect)) return;
    Open(BatchFor(shape.rect, paint));
    const float fringe = PixelSize().x / 2;
    // A positive sweep gives at least one step, so the division below is never by zero; 90 degrees
    // give 45.
    const int steps = CeilToInt(std::min(sweep, 360.0f) / sectorStep);
    for (int step = 0; step <= steps; ++step) {
        const float angle = (start + sweep * static_cast<float>(step) / static_cast<float>(steps)) * radiansPerDegree;
        const Vec2 direction(std::cos(angle), std::sin(angle));
        const auto addPoint = [&](float distance, float coverage) {
            return AddVertex(shape.rect.Center() + direction * std::max(distance, 0.0f), shape.rect, paint, coverage);
        };
        const float outer = Reach(shape, direction);
        // Without a thickness the sector reaches the centre: the third point lands exactly there,
        // and the fourth is clamped to it.
        const float inner = thickness > 0 ? outer - thickness : -fringe;
        const auto spoke = addPoint(outer + fringe, 0);
        addPoint(outer - fringe, 1);
        addPoint(inner + fringe, 1);
        addPoint(inner - fringe, 0);
        // Each spoke has four vertices, so `i - 4` is the same point on the spoke before. The
        // first spoke has none before it and adds no faces.
        for (std::uint32_t i = spoke; step > 0 && i < spoke + 3; ++i) AddFace(i - 4, i, i + 1, i - 3);
    }
}

void DrawList::AddBlur(const Rect& rect, float radius, Color color) {
    if (radius <= 0 || !IsVisible(rect)) return;
    // The blur is made from a coarse copy, so a faint one is mixed with the sharp picture.
    constexpr float fullStrengthRadius = 3;  // pixels
    const float pixels = radius * transform.Scale().x;
    // A blur of 1.5 pixels is drawn at half its alpha.
    const Paint paint{color.WithAlpha(color.a * Clamp01(pixels / fullStrengthRadius))};
    Batch batch = BatchFor(rect, paint);
    batch.blur = pixels;
    batch.opaque = CanSkipBlending(batch, rect, paint);
    // Unlike a covering quad, this must not drop the earlier batches, because the blur is made
    // from what they draw.
    batch.hidesAll = batch.opaque && CoversPicture(batch, rect);
    Open(batch);
    AddCorners(rect, paint);
    // `Open` and `AddCorners` have just added exactly these four vertices. Their texture
    // coordinates are replaced by their place in the picture, so the blur is sampled where it is
    // drawn.
    for (Vertex& vertex : std::span(vertices).last(4))
        vertex.uv = {vertex.position.x / static_cast<float>(width), 1 - vertex.position.y / static_cast<float>(height)};
}

}  // namespace Engine
