/*
 * Plays recorded draw lists through OpenGL ES, into the window, a captured image or a render
 * texture. `Load` first paints the render textures that a list shows and then uploads its vertices
 * and indices; `Play` draws the batches in order and stops at a blur to make a blurred copy of
 * what came before. Render textures are painted from lists of their own along the same path. One
 * vertex and one index buffer serve every list, so a list has to be played before the next is
 * loaded.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/run_local.h"
#include "engine/base/time.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_store.h"

namespace Engine {
namespace {

// Blurring at a quarter of the width and height leaves a sixteenth of the pixels to work on.
constexpr int blurShrink = 4;

// `toTarget` leads from pixels of the list to the device's range of -1 to 1, `toClip` to the clip
// shape's own units, measured from its centre.
constexpr std::string_view shapeVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
uniform mat3x2 toTarget;
uniform mat3x2 toClip;
out vec2 uv;
out vec4 color;
out vec2 inClip;
void main() {
    uv = vertexUv;
    color = vertexColor;
    inClip = toClip * vec3(position, 1.0);
    gl_Position = vec4(toTarget * vec3(position, 1.0), 0.0, 1.0);
})";

// The clip fades over one pixel around the shape's edge. For a shape of 100 by 60 with radius 10,
// `clip.xy` is (40, 20): a point at (50, 0) is 10 - 10 = 0 outside and gets half. Colours are
// premultiplied, so scaling all four channels fades them evenly.
constexpr std::string_view shapeFragmentShader = R"(
uniform sampler2D picture;
uniform vec4 clip;  // half the size less the radius, the radius, pixels a unit
in vec2 uv;
in vec4 color;
in vec2 inClip;
out vec4 result;
void main() {
    result = color;
#ifdef TEXTURED
    result *= texture(picture, uv);
#endif
#ifdef CLIPPED
    float outside = length(max(abs(inClip) - clip.xy, 0.0)) - clip.z;
    result *= clamp(0.5 - outside * clip.w, 0.0, 1.0);
#endif
})";

// Covers the whole target without reading a buffer: vertices 0 to 3 give the corners (0, 0), (1,
// 0), (0, 1) and (1, 1), drawn as a strip.
constexpr std::string_view blurVertexShader = R"(
out vec2 uv;
void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
})";

// A bell curve whose standard deviation is `stride`.
constexpr std::string_view blurFragmentShader = R"(
uniform sampler2D picture;
uniform vec2 stride;
in vec2 uv;
out vec4 result;
void main() {
    result = 0.32 * texture(picture, uv)
           + 0.24 * (texture(picture, uv + 0.9 * stride) + texture(picture, uv - 0.9 * stride))
           + 0.10 * (texture(picture, uv + 1.8 * stride) + texture(picture, uv - 1.8 * stride));
})";

// `renderer` counts only while `device` still tests true, which `Renderer::Current` checks.
struct CurrentRenderer {
    Ref<Object> device;
    Renderer* renderer = nullptr;
};

/// Where a list is played.
struct Target {
    GLuint framebuffer = 0;
    Rect area;        // of the frame buffer
    Affine fromList;  // pixels of the list to pixels of the frame buffer
};

/// Upside down, so that the surface holds the top row first as every texture does.
Target TargetOn(const Gl::Surface& surface, const DrawList& list) {
    const Vec2 size(surface.width, surface.height);
    // With a list and a surface both 100 high, a point at height 100 lands at 0 and one at height
    // 0 lands at 100.
    const Vec2 scale = size / Vec2(list.Width(), list.Height());
    return {surface.framebuffer, Rect::FromCorners({}, size), {{scale.x, 0}, {0, -scale.y}, {0, size.y}}};
}

Target TargetOn(const Viewport& viewport, const DrawList& list) {
    const Vec2 corner(viewport.x, viewport.y);
    const Vec2 size(viewport.width, viewport.height);
    const Vec2 picture(list.Width(), list.Height());
    const Affine upright{{size.x / picture.x, 0}, {0, size.y / picture.y}, corner};
    // A quarter turn counter-clockwise about the lower right corner. A list of 1920 by 1080 in a
    // viewport of 1080 by 1920 puts (0, 0) at (1080, 0) and (1920, 0) at (1080, 1920).
    const Affine turned{{0, size.y / picture.x}, {-size.x / picture.y, 0}, corner + Vec2(size.x, 0)};
    return {0, Rect::FromCorners(corner, corner + size), viewport.turn == ScreenTurn::None ? upright : turned};
}

/// Calls `glViewport` or `glScissor`.
void SetArea(void (*set)(GLint, GLint, GLsizei, GLsizei), const Rect& area) {
    // Rounds the edges and not the size, so that areas that touch still touch. From 10.4 with a
    // width of 10.2, the edges become 10 and 21; a rounded width would end at 20.
    const int x = RoundToInt(area.x);
    const int y = RoundToInt(area.y);
    set(x, y, RoundToInt(area.Max().x) - x, RoundToInt(area.Max().y) - y);
}

/// Sets a uniform to `map`, followed by a shift and then a scale.
void SetMatrix(GLint uniform, const Affine& map, Vec2 shift, Vec2 scale) {
    // The shift moves only the origin, while the scale applies to all three columns.
    const Vec2 columns[] = {map.xAxis * scale, map.yAxis * scale, (map.origin + shift) * scale};
    glUniformMatrix3x2fv(uniform, 1, GL_FALSE, &columns[0].x);
}

void Enter(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    SetArea(glViewport, target.area);
}

void Clear(Color color) {
    // Clearing heeds the scissor, which `DrawBatch` leaves on.
    glDisable(GL_SCISSOR_TEST);
    // Premultiplied, like the colours of the vertices.
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Waits for the device to finish drawing. Row 0 of a surface is the picture's top, so the rows
// need no turning. No pixel pack buffer may be bound, or the pointer would be taken for an offset
// into it.
Bytes Read(const Gl::Surface& surface) {
    Bytes pixels(static_cast<std::size_t>(surface.width) * surface.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glReadPixels(0, 0, surface.width, surface.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace

// Owns the graphics objects and the state they share. The vertex array, both buffers and the blend
// function are set in the constructor and relied on from then on, so code added here must leave
// them as they are.
class Renderer::Device : public Object {
public:
    Device() {
        using Vertex = DrawList::Vertex;
        // Bound first, because the vertex array records the index buffer and the attributes set
        // after it.
        glBindVertexArray(vertexLayout);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        const auto describe = [](GLuint attribute, GLint count, GLenum type, std::size_t offset) {
            glEnableVertexAttribArray(attribute);
            // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset into the bound buffer as a pointer
            glVertexAttribPointer(attribute, count, type, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offset));
        };
        // The numbers are the locations in `shapeVertexShader`. Normalising turns the colour's
        // bytes into 0 to 1 and has no effect on floats.
        describe(0, 2, GL_FLOAT, offsetof(Vertex, position));
        describe(1, 2, GL_FLOAT, offsetof(Vertex, uv));
        describe(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
        // The blend for premultiplied colours: the source is added as it is.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DITHER);
    }

    void Draw(const DrawList& list, const Viewport& viewport) {
        // Comes before `Enter`, as painting render textures binds other frame buffers and
        // viewports.
        Load(list);
        const Target target = TargetOn(viewport, list);
        Enter(target);
        const bool hasBars = viewport.x > 0 || viewport.y > 0;
        // A clear ignores the viewport and fills the whole window. With bars it therefore takes
        // their colour, and the picture's area gets its background afterwards.
        Clear(hasBars ? list.surround : list.background);
        if (hasBars) FillArea(target.area, list.background);
        Play(list, target);
        if (std::max(viewport.x, viewport.y) >= barsWorthFading) BlendIntoBars(list, viewport, target);
    }

    void DrawOnto(const Gl::Surface& surface, const DrawList& list) {
        Load(list);
        const Target target = TargetOn(surface, list);
        Enter(target);
        Clear(list.background);
        Play(list, target);
    }

    /// Paints a render texture, unless that has been done in this frame.
    const Gl::Surface& Painted(RenderTexture& texture) {
        // The reference outlasts the painting below, which may add entries for render textures
        // shown inside this one: an unordered map does not move its values.
        Painting& painting = paintings[&texture];
        painting.surface.Resize(texture.Width(), texture.Height());
        // The frame is noted before painting starts, so a texture that shows itself, directly or
        // through another, does not paint without end. Without a painter, the surface keeps its
        // content.
        if (texture.painter && std::exchange(painting.frame, Time::FrameCount()) != Time::FrameCount()) {
            painting.list.Begin(texture.Width(), texture.Height());
            texture.painter(painting.list);
            DrawOnto(painting.surface, painting.list);
            // Tells `DescribeBackdrop` that the content may be new.
            ++painting.paintCount;
            painting.list.Begin(texture.Width(), texture.Height());  // lets go of the textures
        }
        return painting.surface;
    }

    // Has the device copy the pixels into a buffer of its own and returns without waiting for
    // them; `Collect` fetches them by number.
    int StartReading(RenderTexture& texture) {
        const Gl::Surface& surface = Painted(texture);
        const int number = ++lastReading;
        Reading& reading = readings[number];
        reading.size = static_cast<std::size_t>(surface.width) * surface.height * 4;
        glBindBuffer(GL_PIXEL_PACK_BUFFER, reading.buffer);
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(reading.size), nullptr, GL_STREAM_READ);
        glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
        // With a pack buffer bound, the null is an offset of 0 into it.
        glReadPixels(0, 0, surface.width, surface.height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Left bound, the buffer would make `Read` hand GL a pointer that it takes for an offset.
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        // Readings nobody collects must not pile up.
        std::erase_if(readings, [number](const auto& entry) { return entry.first <= number - readingsKept; });
        return number;
    }

    Bytes Collect(int number) {
        const auto found = readings.find(number);
        // The number is unknown, was collected before, or belongs to a reading dropped for newer
        // ones.
        if (found == readings.end()) return {};
        Reading& reading = found->second;
        Bytes pixels(reading.size);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, reading.buffer);
        // Mapping waits until the device has written the pixels, so the longer the gap since
        // `StartReading`, the shorter the wait.
        const void* mapped =
            glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(reading.size), GL_MAP_READ_BIT);
        if (mapped) std::memcpy(pixels.data(), mapped, reading.size);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        readings.erase(found);
        return pixels;
    }

    // Frees the surfaces of render textures that no longer exist. `Renderer` calls it before a
    // drawing begins and not during one, as painting holds references into `paintings`.
    void Sweep() {
        textures.Sweep();
        std::erase_if(paintings, [](const auto& entry) { return !entry.first; });
    }

private:
    struct Painting {
        Gl::Surface surface;
        DrawList list;
        int frame = -1;
        std::uint64_t paintCount = 0;
    };

    struct Reading {
        Gl::Buffer buffer;
        std::size_t size = 0;
    };
    // Starting reading 9 drops reading 1 and leaves 2 to 9.
    static constexpr int readingsKept = 8;
    static constexpr float barFadeShare = 0.045f;  // of the picture's width beside the bars
    static constexpr int barsWorthFading = 8;      // pixels wide
    // Holds the bands of `BlendIntoBars`; a member so that its memory is kept between frames.
    DrawList edges;

    // The base is built first, so the locations come from a linked program. A uniform that a
    // variant does not use gets -1, and GL ignores values set there.
    struct ShapeProgram : Gl::Program {
        explicit ShapeProgram(std::string_view defines) : Program(defines, shapeVertexShader, shapeFragmentShader) {}
        GLint toTarget = Uniform("toTarget");
        GLint toClip = Uniform("toClip");
        GLint clip = Uniform("clip");
    };

    /// Lets the picture's edges beside bars fade into the bars' colour, so that a row that runs on past an edge, or a
    /// band of colour that ends there, does not look cut off.
    void BlendIntoBars(const DrawList& list, const Viewport& viewport, const Target& target) {
        const Vec2 picture(list.Width(), list.Height());
        // In the picture's own pixels: bars beside the window's sides lie along the picture's height when upright.
        const bool barsBesideWidth = (viewport.x > 0) == (viewport.turn == ScreenTurn::None);
        // `across` runs from bar to bar, `along` beside them.
        const float across = barsBesideWidth ? picture.x : picture.y;
        const float fade = std::max(std::round(across * barFadeShare), 1.0f);
        const float along = barsBesideWidth ? picture.y : picture.x;
        edges.Begin(list.Width(), list.Height());
        // Each band is solid up to the picture's edge and fades out over `fade` inside it.
        for (const Rect band : {Rect{-2 * fade, -fade, 2.5f * fade, along + 2 * fade},
                                Rect{across - fade / 2, -fade, 2.5f * fade, along + 2 * fade}}) {
            // With a `fade` of 40 the first band ends at 20, and its soft edge runs from 0 to 40.
            // For bars along the picture's other pair of edges, x and y change places.
            edges.AddShape({barsBesideWidth ? band : Rect{band.y, band.x, band.height, band.width}}, {list.surround},
                           fade);
        }
        // Overwrites the buffers that held the picture, which has been played by now.
        Load(edges);
        Play(edges, target);
        edges.Begin(list.Width(), list.Height());
    }

    // A clear is confined by the scissor and not by the viewport, so the scissor picks the area.
    static void FillArea(const Rect& area, Color color) {
        glEnable(GL_SCISSOR_TEST);
        SetArea(glScissor, area);
        glClearColor(color.r, color.g, color.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    /// The render textures come first, as painting them uses the same buffers.
    void Load(const DrawList& list) {
        for (const auto& batch : list.Batches()) {
            // Painting may come back here for the list of that texture, which is why this list's
            // own data is uploaded after the loop.
            if (auto* painted = dynamic_cast<RenderTexture*>(batch.texture)) Painted(*painted);
        }
        const auto vertices = list.Vertices();
        const auto indices = list.Indices();
        // Replaces the whole storage, so the device need not be done with the previous list.
        glBufferData(GL_ARRAY_BUFFER, std::ssize(std::as_bytes(vertices)), vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(std::as_bytes(indices)), indices.data(), GL_STREAM_DRAW);
    }

    void Play(const DrawList& list, const Target& target) {
        const auto batches = list.Batches();
        // Drawing starts at the last batch that hides all before it. The skipped ones still count:
        // `BlurBackdrop` draws them into its small copy.
        std::size_t first = 0;
        for (std::size_t i = 0; i < batches.size(); ++i) {
            if (batches[i].hidesAll) first = i;
        }
        for (std::size_t i = first; i < batches.size(); ++i) {
            if (batches[i].blur > 0) {
                BlurBackdrop(list, i);
                // Blurring leaves its own frame buffer and viewport set.
                Enter(target);
            }
            DrawBatch(list, batches[i], target);
        }
    }

    /// Leaves a small blurred copy of all that comes before a batch in the first blur surface. A backdrop that has not
    /// changed since the last frame keeps last frame's copy: a still picture under a blur is the common case.
    void BlurBackdrop(const DrawList& list, std::size_t index) {
        for (Gl::Surface& surface : blurSurfaces)
            surface.Resize(std::max(list.Width() / blurShrink, 1), std::max(list.Height() / blurShrink, 1));
        DescribeBackdrop(list, index, backdropNow);
        // The description holds the list's size, so surfaces that were just resized and lost their
        // content do not pass for current. One copy is kept: two blurs with different backdrops in
        // a picture are both made anew each frame.
        if (backdropNow == blurredBackdrop) return;
        // Swapping keeps the memory of both for the next comparison.
        std::swap(backdropNow, blurredBackdrop);
        const Target small = TargetOn(blurSurfaces[0], list);
        Enter(small);
        Clear(list.background);
        for (const auto& batch : list.Batches().first(index)) {
            // An earlier blur is left out, as it would read the very surface that is being drawn
            // into.
            if (batch.blur == 0) DrawBatch(list, batch, small);
        }

        if (!blurProgram) blurProgram.emplace("", blurVertexShader, blurFragmentShader);
        blurProgram->Use();
        // Each pass replaces every pixel of its target, so neither blending nor the last batch's
        // scissor may interfere.
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        // The narrow round fills the gaps between the wide round's samples; the squares of the two add up to 1.
        const Vec2 deviation = list.Batches()[index].blur / Vec2(list.Width(), list.Height());
        int source = 0;
        // The surfaces swap roles after each pass. The number of passes has to be even, so that
        // the result ends in the first surface, where `BindTexture` looks for it.
        for (const Vec2& share : {Vec2(0.4f, 0), Vec2(0, 0.4f), Vec2(0.92f, 0), Vec2(0, 0.92f)}) {
            glBindFramebuffer(GL_FRAMEBUFFER, blurSurfaces[1 - source].framebuffer);
            textures.Bind(blurSurfaces[source].texture);
            glUniform2f(blurProgram->Uniform("stride"), deviation.x * share.x, deviation.y * share.y);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            source = 1 - source;
        }
    }

    /// All that the blurred copy of the batches before `index` is made from, as bytes to compare.
    void DescribeBackdrop(const DrawList& list, std::size_t index, std::vector<std::byte>& into) {
        into.clear();
        // Fields are added one by one, since a whole batch may have padding between them whose
        // bytes have no set value and would spoil the comparison.
        const auto add = [&into](const auto& value) {
            const auto bytes = std::as_bytes(std::span(&value, 1));
            into.insert(into.end(), bytes.begin(), bytes.end());
        };
        const auto batches = list.Batches();
        add(list.Width());
        add(list.Height());
        add(list.background);
        add(batches[index].blur);
        const auto indices = list.Indices().first(batches[index].firstIndex);
        // Vertices past the highest one used belong to later batches and must not make the
        // backdrop look changed. An empty range has no maximum, hence the check.
        const std::uint32_t vertexCount = indices.empty() ? 0 : std::ranges::max(indices) + 1;
        into.reserve(into.size() + indices.size_bytes() + vertexCount * sizeof(DrawList::Vertex));
        for (const auto& batch : batches.first(index)) {
            // The address alone would not show that the same texture has new content, so a paint
            // count or a version goes with it.
            add(batch.texture);
            if (auto* painted = dynamic_cast<RenderTexture*>(batch.texture)) {
                add(paintings[painted].paintCount);
                add(painted->filterMode);
            } else if (batch.texture) {
                add(batch.texture->Version());
                add(batch.texture->filterMode);
                add(batch.texture->wrapMode);
            }
            add(batch.scissor);
            add(batch.opaque);
            add(batch.mipLevel);
            add(batch.blur);
            add(batch.firstIndex);
            add(batch.indexCount);
            if (batch.shapedClip >= 0) {
                // Added by value, because the same number may stand for another shape in the next
                // list.
                const auto& clip = list.ShapedClips()[batch.shapedClip];
                add(clip.toPixels);
                add(clip.shape);
            }
        }
        const auto indexBytes = std::as_bytes(indices);
        into.insert(into.end(), indexBytes.begin(), indexBytes.end());
        const auto vertexBytes = std::as_bytes(list.Vertices().first(vertexCount));
        into.insert(into.end(), vertexBytes.begin(), vertexBytes.end());
    }

    void DrawBatch(const DrawList& list, const DrawList::Batch& batch, const Target& target) {
        const ShapeProgram& program = ProgramFor(batch);
        program.Use();
        // Moves the area's centre to 0 and scales its size to 2: in an area from 0 to 200, x = 200
        // becomes (200 - 100) * 2 / 200 = 1.
        SetMatrix(program.toTarget, target.fromList, -target.area.Center(), 2.0f / target.area.Size());
        if (batch.shapedClip >= 0) SetClip(program, list.ShapedClips()[batch.shapedClip]);
        BindTexture(batch);
        (batch.opaque ? glDisable : glEnable)(GL_BLEND);
        glEnable(GL_SCISSOR_TEST);
        // The scissor is recorded in pixels of the list. Its bounds are taken after mapping, as
        // the target may be upside down or turned.
        SetArea(glScissor, target.fromList.Bounds(batch.scissor));
        // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset into the bound buffer as a pointer
        const auto* firstIndex = reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT, firstIndex);
    }

    static void SetClip(const ShapeProgram& program, const DrawList::ShapedClip& clip) {
        // The determinant is the growth in area, so its root is the growth in length: 4 gives 2
        // pixels a unit.
        const float pixelsPerUnit = std::sqrt(std::abs(clip.toPixels.Determinant()));
        // Well inside the shape, the shader's distance is minus the radius, so a radius of 0 would
        // leave the whole inside at half strength. Half a pixel gives 0.5 + 0.5 = 1.
        const float radius = std::max(clip.shape.EffectiveRadius(), 0.5f / pixelsPerUnit);
        const Vec2 straight = clip.shape.rect.Size() / 2.0f - radius;
        // The inverse is used without a check, so a clip seen edge-on must not get this far.
        SetMatrix(program.toClip, *clip.toPixels.Inverse(), -clip.shape.rect.Center(), Vec2(1));
        glUniform4f(program.clip, straight.x, straight.y, radius, pixelsPerUnit);
    }

    void BindTexture(const DrawList::Batch& batch) {
        if (batch.blur > 0) {
            textures.Bind(blurSurfaces[0].texture);
        } else if (auto* painted = dynamic_cast<RenderTexture*>(batch.texture)) {
            // A render texture has no pixels to upload; its picture is in the surface that `Load`
            // had painted.
            textures.Bind(paintings[painted].surface.texture, painted->filterMode, painted->wrapMode);
        } else if (batch.texture) {
            textures.Bind(*batch.texture, batch.mipLevel);
        }
    }

    /// Each kind of batch has a shader that does no more than it needs, compiled when it first appears.
    const ShapeProgram& ProgramFor(const DrawList::Batch& batch) {
        const bool textured = batch.texture || batch.blur > 0;
        const bool clipped = batch.shapedClip >= 0;
        // Indexed by the two flags, so at most four programs are made.
        auto& program = shapePrograms[textured][clipped];
        if (!program)
            program.emplace(std::string(textured ? "#define TEXTURED\n" : "") + (clipped ? "#define CLIPPED\n" : ""));
        return *program;
    }

    Gl::VertexArray vertexLayout;
    Gl::Buffer vertexBuffer;
    Gl::Buffer indexBuffer;
    TextureStore textures;
    std::unordered_map<Ref<RenderTexture>, Painting> paintings;
    // Take turns as source and target in `BlurBackdrop`; the first ends up with the copy.
    Gl::Surface blurSurfaces[2];
    std::optional<ShapeProgram> shapePrograms[2][2];
    std::optional<Gl::Program> blurProgram;
    std::unordered_map<int, Reading> readings;
    // Raised before use, so 0 stays free for `RenderTexture` to mean a reading without a renderer.
    int lastReading = 0;
    std::vector<std::byte> blurredBackdrop;  // what the first blur surface holds, as `DescribeBackdrop` gives it
    // A member only to keep its memory between frames.
    std::vector<std::byte> backdropNow;
};

// The latest renderer made becomes the current one. A graphics context has to be current already,
// as the device makes its objects at once.
Renderer::Renderer() : device(std::make_unique<Device>()) { RunLocal<CurrentRenderer>() = {device.get(), this}; }

Renderer::~Renderer() = default;

Renderer* Renderer::Current() {
    const auto& current = RunLocal<CurrentRenderer>();
    return current.device ? current.renderer : nullptr;
}

void Renderer::Draw(const DrawList& list, const Viewport& viewport) {
    // A window without area, such as a minimised one, has nothing to draw into.
    if (viewport.width < 1 || viewport.height < 1) return;
    device->Sweep();
    device->Draw(list, viewport);
}

Bytes Renderer::Capture(const DrawList& list) {
    // Lives for this call alone; the pixels are read before it ends.
    Gl::Surface surface;
    surface.Resize(list.Width(), list.Height());
    device->Sweep();
    device->DrawOnto(surface, list);
    return Read(surface);
}

Bytes Renderer::ReadPixels(RenderTexture& texture) {
    device->Sweep();
    return Read(device->Painted(texture));
}

int Renderer::StartReadingPixels(RenderTexture& texture) {
    device->Sweep();
    return device->StartReading(texture);
}

Bytes Renderer::CollectPixels(int reading) { return device->Collect(reading); }

}  // namespace Engine
