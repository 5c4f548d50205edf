#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/texture.h"

namespace Engine {

/// A flat map from an object's own space to pixels.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    /// As seen straight from the front.
    static Affine From(const Mat4& matrix) { return {matrix[0], matrix[1], matrix[3]}; }

    Vec2 operator()(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    /// Nothing for what is seen edge-on.
    std::optional<Affine> Inverse() const;
    Vec2 Scale() const { return {glm::length(xAxis), glm::length(yAxis)}; }
    /// Whether rectangles stay upright.
    bool IsAxisAligned() const;
    Rect Bounds(const Rect& rect) const;
};

/// A rectangle with round corners. A radius beyond half the shorter side makes a pill or a circle.
struct RoundedRect {
    Rect rect;
    float radius = 0;

    float EffectiveRadius() const { return Clamp(radius, 0, std::min(rect.width, rect.height) / 2); }
    bool Contains(Vec2 point) const;
};

/// What a shape is filled with: a colour, times a region of a texture if there is one.
struct Paint {
    Color color = Color::White();
    Texture* texture = nullptr;
    /// With y up.
    Rect uv{0, 0, 1, 1};
};

/// One picture, recorded as batches of triangles for the `Renderer`. What cannot be seen is left out.
class DrawList {
public:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color32 color;  // premultiplied
    };
    /// A mask that the scissor cannot cut.
    struct ShapedClip {
        Affine toPixels;
        RoundedRect shape;
    };
    struct Batch {
        Texture* texture = nullptr;  // held by the list
        Rect scissor;
        int shapedClip = -1;
        bool opaque = false;
        int mipLevel = 0;
        /// Above 0, the texture is everything drawn before, blurred by this many pixels.
        float blur = 0;
        /// A blur that nothing shows through or beside.
        bool hidesAll = false;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };

    /// Starts a new picture, keeping the memory of the last.
    void Begin(int pictureWidth, int pictureHeight);
    Color background = Color::Black();
    /// The plain colour that last covered the whole picture, in this picture or an earlier one: the screen's own
    /// background, which also fills the bars beside a picture that does not fill its window. A scene shown over a
    /// photograph of another keeps the colour of the one it covers.
    Color surround = Color::Black();

    /// Places what is drawn from now on.
    Affine transform;
    /// Multiplies the colour of what is drawn from now on.
    Color tint = Color::White();

    void PushClip(const RoundedRect& shape);
    void PopClip();
    bool IsVisible(const Rect& rect) const;

    /// With hard edges, for pictures that bring their own.
    void AddQuad(const Rect& rect, const Paint& paint);
    /// With smooth edges, which fade over `softness` units if that is more than a pixel.
    void AddShape(const RoundedRect& shape, const Paint& paint, float softness = 0);
    /// A line of this thickness along the inside of the shape's edge.
    void AddRing(const RoundedRect& shape, float thickness, Color color);
    /// The part of a shape, or of its ring, within `sweep` degrees counter-clockwise from `start` (0 points right).
    void AddSector(const RoundedRect& shape, const Paint& paint, float start, float sweep, float thickness = 0);
    void AddBlur(const Rect& rect, float radius, Color color);

    int Width() const { return width; }
    int Height() const { return height; }
    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const std::uint32_t> Indices() const { return indices; }
    std::span<const Batch> Batches() const { return batches; }
    std::span<const ShapedClip> ShapedClips() const { return shapedClips; }

private:
    Color plainSurround = Color::Black();  // of the last picture that had one
    struct Clip {
        Rect scissor;
        int shapedClip = -1;
    };

    Batch BatchFor(const Rect& rect, const Paint& paint) const;
    bool NeedsShapedClip(const Rect& bounds) const;
    bool CanSkipBlending(const Batch& batch, const Rect& rect, const Paint& paint) const;
    void DropAll();
    int CornerSteps(float radius) const;
    void AddCorners(const Rect& rect, const Paint& paint);
    bool CoversPicture(const Batch& batch, const Rect& rect) const;
    void Open(Batch batch);
    std::uint32_t AddVertex(Vec2 point, const Rect& rect, const Paint& paint, float coverage = 1);
    std::uint32_t AddOutline(const RoundedRect& shape, Vec2 inset, int steps, const Paint& paint, float coverage);
    void AddFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void AddBand(std::uint32_t outer, std::uint32_t inner, std::uint32_t count);
    Vec2 PixelSize() const { return 1.0f / transform.Scale(); }

    int width = 0;
    int height = 0;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
    std::vector<ShapedClip> shapedClips;
    std::vector<Clip> clips;
    std::vector<std::shared_ptr<Texture>> textures;
};

}  // namespace Engine
