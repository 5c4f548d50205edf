/*
 * Shapes, arranges and paints a label, and answers questions about where its characters stand. The
 * work runs in steps that each keep their result: shaping depends on the text and its font,
 * arranging also on the rectangle and the size, and painting on the scale on the screen. Accessors
 * ask for the step they need, which brings the ones before it up to date. Widths in the layout are
 * in units of the font size and are multiplied by it here.
 */
#include "engine/ui/text.h"

#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_layout.h"

namespace Engine {
namespace {

// In units of the font size. They are the same for every font, so that changing the font moves nothing.
constexpr float lineHeight = 1.2f;
constexpr float underlineDepth = 0.17f;
constexpr float underlineThickness = 0.06f;

// In pixels.
constexpr float smallestRasterSize = 4;
constexpr float largestRasterSize = 480;
constexpr float largestSizeWithPhases = 48;

constexpr float unlimited = std::numeric_limits<float>::max();
constexpr float heightTolerance = 0.01f;
// Differences of scale factors too small to count: between the two axes, and from one frame to the next.
constexpr float evenScaleTolerance = 1e-3f;
constexpr float restingScaleChange = 1e-5f;

/// All that the places of the glyphs depend on, besides the text and the font.
struct Frame {
    Rect rect;
    float fontSize = 0;
    float minFontSize = 0;
    float lineSpacing = 0;
    TextAnchor alignment{};
    bool wrap = false;
    bool truncate = false;
    bool bestFit = false;

    // Compares every field, so whatever else comes to influence the arrangement belongs in this
    // struct, or a change to it would go unnoticed.
    bool operator==(const Frame&) const = default;
    // A width of 300 at size 30 is 10 in the layout's units. A rectangle without width does not
    // break lines.
    float LineWidth(float size) const { return wrap && rect.width > 0 ? rect.width / size : unlimited; }
    // Three lines at size 10 and spacing 1.5 take 10 * 1.2 * (1 + 1.5 * 2) = 48. There must be at
    // least one line, as the unsigned subtraction would wrap around at 0.
    float BlockHeight(std::size_t lines, float size) const {
        return size * lineHeight * (1 + lineSpacing * static_cast<float>(lines - 1));
    }
    bool HasRoomFor(std::size_t lines, float size) const {
        return BlockHeight(lines, size) <= rect.height + heightTolerance;
    }
};

/// How glyphs are turned into pixels in one frame.
struct Raster {
    float pixelsPerUnit = 1;
    /// Where the object's origin lies on the grid of pixels, for a text that can be aligned to it.
    std::optional<Vec2> gridOrigin;
};

/// A text at rest gets glyphs of its exact size. One that is being scaled shares a few sizes, or it would need new
/// glyphs in every frame.
Raster ChooseRaster(const Affine& transform, float fontSize, bool isAtRest) {
    const Vec2 scale = transform.Scale();
    const float largest = std::max(scale.x, scale.y);
    const float pixelSize = fontSize * largest;
    if (!isAtRest || pixelSize > largestRasterSize) {
        // Rounds up to the next half power of two: 20 pixels become 2^4.5, about 22.6. Glyphs are
        // thus shrunk a little instead of enlarged, up to the largest size.
        const float shared = std::exp2(std::ceil(std::log2(pixelSize) * 2) / 2);
        return {Clamp(shared, smallestRasterSize, largestRasterSize) / fontSize};
    }
    // Glyphs that are turned or stretched unevenly have no common grid to be aligned to, so they
    // go without an origin.
    if (!transform.IsAxisAligned() || std::abs(scale.x - scale.y) > evenScaleTolerance) return {largest};
    return {largest,
            Vec2(glm::dot(transform.origin, transform.xAxis), glm::dot(transform.origin, transform.yAxis)) / scale};
}

}  // namespace

/// A text's glyphs in its rectangle.
class Text::Arrangement {
public:
    struct Glyph : TextLayout::Glyph {
        float x = 0;
    };
    struct Line {
        std::vector<Glyph> glyphs;
        Rect box;
        float baseline = 0;
        int firstCharacter = 0;
        int lastCaret = 0;  // the last index at which the caret stands in this line

        // Relies on clusters that do not decrease along the line. An index before the line gives
        // its first glyph, one past it the right edge of its box.
        float CaretX(int index) const {
            const auto after = std::ranges::find_if(glyphs, [&](const Glyph& glyph) { return glyph.cluster >= index; });
            return after == glyphs.end() ? box.Max().x : after->x;
        }
    };

    void Shape(const Text& label) {
        // The fields are public and change without notice, so they are compared with copies from
        // the last run.
        if (label.text == text && label.font == font && label.richText == richText) return;
        text = label.text;
        font = label.font;
        richText = label.richText;
        layout = TextLayout(StyledText::Parse(text, richText), font);
        // Empty lines make `Arrange` run again even in an unchanged frame, and -1 marks the line
        // count as unknown.
        lines.clear();
        countedWidth = -1;
    }

    void Arrange(const Frame& wanted) {
        if (!lines.empty() && wanted == frame) return;
        frame = wanted;
        size = frame.bestFit ? BestSize() : frame.fontSize;
        auto broken = layout.BreakLines(frame.LineWidth(size));
        // Tells afterwards whether lines were dropped, in which case the last one left ends in an
        // ellipsis. One line always stays, however low the rectangle is.
        const std::size_t fullCount = broken.size();
        while (frame.truncate && broken.size() > 1 && !frame.HasRoomFor(broken.size(), size)) broken.pop_back();

        // MiddleRight is 5: row 1 puts half of the free height above the text, and column 2 in
        // `Place` puts all of the free width to its left.
        const int row = static_cast<int>(frame.alignment) / 3;  // alignments run left to right, then top to bottom
        const float down = static_cast<float>(row) / 2;
        // Y points up. When the block is higher than the rectangle the free height is negative,
        // and the text sticks out in the same proportion.
        float top = frame.rect.Max().y - (frame.rect.height - frame.BlockHeight(broken.size(), size)) * down;
        lines.clear();
        for (const auto& line : broken) {
            const bool endsEarly = &line == &broken.back() && broken.size() < fullCount;
            const bool isTooWide = frame.truncate && line.width * size > frame.rect.width + 0.5f;
            lines.push_back(Place(line, top, endsEarly || isTooWide));
            top -= size * lineHeight * frame.lineSpacing;
        }
    }

    /// Remembers the last answer, as layouts ask in every frame.
    std::size_t CountLines(float width) {
        if (std::exchange(countedWidth, width) != width) lineCount = layout.BreakLines(width).size();
        return lineCount;
    }

    Raster NextRaster(const Affine& transform) {
        // A text that was not drawn in the previous frame counts as resting, so one that has just
        // appeared is sharp at once. The call records the frame and the scale, so `Draw` makes it
        // once and shares the result among its layers.
        const bool wasJustDrawn = std::exchange(drawnFrame, Time::FrameCount()) == Time::FrameCount() - 1;
        const Vec2 change = glm::abs(transform.Scale() - std::exchange(drawnScale, transform.Scale()));
        return ChooseRaster(transform, size, !wasJustDrawn || change.x + change.y < restingScaleChange);
    }

    /// One layer of the text: the letters, or with `plain` their outline or shadow.
    void Paint(DrawList& list, const Raster& raster, Color color, bool plain, Vec2 offset = {},
               float spread = 0) const {
        for (const Line& line : lines) {
            const Rect& box = line.box;
            // The margin of one font size leaves room for strokes, outlines and shadows that reach
            // beyond the line's box.
            if (!list.IsVisible(Rect::FromCorners(box.Min() - size, box.Max() + size))) continue;
            for (const Glyph& glyph : line.glyphs) {
                if (!glyph.font) continue;
                const auto& style = layout.Source().styles[glyph.cluster];
                // A coloured passage keeps its own colour but fades with the label: alpha 0.5 in a
                // label of alpha 0.5 gives 0.25.
                const Color ink = style.color && !plain ? style.color->WithAlpha(style.color->a * color.a) : color;
                const Vec2 pen = Vec2(glyph.x, line.baseline) + offset;
                if (!glyph.isSpace) PaintGlyph(list, raster, glyph, pen, ink, plain, spread);
                // Spaces are underlined too, so that the line has no gaps. It is never thinner
                // than a pixel: at size 10 and one pixel a unit, 0.6 becomes 1.
                if (style.underlined && !plain)
                    list.AddQuad({pen.x, pen.y - size * underlineDepth, glyph.advance * size,
                                  std::max(size * underlineThickness, 1 / raster.pixelsPerUnit)},
                                 {ink});
            }
        }
    }

    TextLayout layout;
    std::vector<Line> lines;
    float size = 0;

private:
    bool Fits(float tried) const {
        // With wrapping, the widest word must fit so that none is broken; without it, the longest
        // line must.
        const float widest = frame.wrap ? layout.WidestWord() : layout.WidestLine();
        return widest * tried <= frame.rect.width + heightTolerance &&
               frame.HasRoomFor(layout.BreakLines(frame.LineWidth(tried)).size(), tried);
    }

    float BestSize() const {
        if (frame.fontSize <= frame.minFontSize || Fits(frame.fontSize)) return frame.fontSize;
        // Searches whole sizes by halving. `tooLarge` is known not to fit, while `fitting` starts
        // at the minimum untested, which is therefore the answer when nothing fits. Between 12 and
        // 32 it first tries 22, then 27 or 17.
        int fitting = std::max(FloorToInt(frame.minFontSize), 1);
        for (int tooLarge = CeilToInt(frame.fontSize); tooLarge - fitting > 1;) {
            const int middle = fitting + (tooLarge - fitting) / 2;
            (Fits(static_cast<float>(middle)) ? fitting : tooLarge) = middle;
        }
        return static_cast<float>(fitting);
    }

    Line Place(const TextLayout::Line& broken, float top, bool withEllipsis) const {
        const auto& all = layout.Glyphs();
        const auto glyphs = withEllipsis ? layout.Ellipsize(broken, frame.rect.width / size) : layout.GlyphsOf(broken);
        Line line;
        float pen = 0;
        for (const auto& glyph : glyphs) {
            line.glyphs.push_back({glyph, pen});
            pen += glyph.advance * size;
        }
        const float across = static_cast<float>(static_cast<int>(frame.alignment) % 3) / 2;
        // An ellipsized line is aligned by the width it has left, as `broken.width` still
        // describes the whole one.
        const float left = frame.rect.x + (frame.rect.width - (withEllipsis ? pen : broken.width * size)) * across;
        for (Glyph& glyph : line.glyphs) glyph.x += left;

        line.box = {left, top - size * lineHeight, pen, size * lineHeight};
        // Capitals stand in the middle of the line, so that a label looks centred in its button.
        line.baseline = line.box.Center().y - size * layout.CapHeight() / 2;
        const int length = static_cast<int>(layout.Source().characters.size());
        // A line that begins past the last glyph has no character of its own and starts at the
        // text's length.
        line.firstCharacter = broken.begin < std::ssize(all) ? all[broken.begin].cluster : length;
        // When glyphs follow, or the line ends in one without a font, the caret stops before the
        // line's last glyph. Otherwise it may stand behind the last character.
        const bool isFollowed = broken.end < std::ssize(all) || (!glyphs.empty() && !glyphs.back().font);
        line.lastCaret = isFollowed ? all[broken.end - 1].cluster : length;
        return line;
    }

    void PaintGlyph(DrawList& list, const Raster& raster, const Glyph& glyph, Vec2 pen, Color ink, bool plain,
                    float spread) const {
        const float pixelSize = size * raster.pixelsPerUnit;
        Vec2 place = (pen + glyph.offset * size) * raster.pixelsPerUnit;
        int phase = 0;
        if (raster.gridOrigin) {
            const float steps = pixelSize <= largestSizeWithPhases ? Font::phases : 1;
            // Adding half a step makes the rounding down below pick the nearest place. With 4
            // steps, x = 10.3 becomes 10.425, which is pixel 10 and phase 1, a quarter of a pixel
            // on. Large glyphs use whole pixels only, and y always does.
            const Vec2 onGrid = place + *raster.gridOrigin + Vec2(0.5f / steps, 0.5f);
            // For a tiny negative number the fraction can round to exactly 1, which would be one
            // phase too many.
            phase = std::min(FloorToInt(glm::fract(onGrid.x) * steps), Font::phases - 1);
            place = glm::floor(onGrid) - *raster.gridOrigin;
        }
        const auto picture = glyph.font->Rasterize(glyph.id, pixelSize, phase, spread * raster.pixelsPerUnit);
        // Pictures with colours of their own cannot take on a single ink, so they cast no shadow
        // and get no outline.
        if (!picture.texture || (picture.isColored && plain)) return;
        list.AddQuad(Rect::FromCorners((place + picture.bounds.Min()) / raster.pixelsPerUnit,
                                       (place + picture.bounds.Max()) / raster.pixelsPerUnit),
                     {picture.isColored ? Color::White().WithAlpha(ink.a) : ink, picture.texture.get(), picture.uv});
    }

    std::string text;
    std::shared_ptr<Font> font;
    bool richText = false;
    Frame frame;
    float countedWidth = -1;
    std::size_t lineCount = 1;
    // Not -1, which a first drawing in frame 0 would take for the frame before it.
    int drawnFrame = -2;
    Vec2 drawnScale;
};

Text::Text() : arrangement(std::make_unique<Arrangement>()) {}

Text::~Text() = default;

Text::Arrangement& Text::Shaped() const {
    arrangement->Shape(*this);
    return *arrangement;
}

Text::Arrangement& Text::Arranged() const {
    // The size is kept at 1 or more because widths are divided by it.
    Shaped().Arrange(
        {Owner()->GetRect(), std::max(fontSize, 1.0f), minFontSize, lineSpacing, alignment, wrap, truncate, bestFit});
    return *arrangement;
}

std::string Text::PlainText() const { return richText ? ToUtf8(Shaped().layout.Source().characters) : text; }

float Text::FittedFontSize() const { return Arranged().size; }

int Text::LineCount() const { return text.empty() ? 0 : static_cast<int>(Arranged().lines.size()); }

float Text::LineHeight() const { return FittedFontSize() * lineHeight * lineSpacing; }

float Text::PreferredWidth() const { return std::ceil(Shaped().layout.WidestLine() * fontSize); }

float Text::PreferredHeight() const {
    // Best fit and truncation stay off here: this is the height the text would like, not what it
    // is cut down to. Counting lines also leaves the present arrangement alone.
    const Frame frame{.rect = Owner()->GetRect(), .lineSpacing = lineSpacing, .wrap = wrap};
    return frame.BlockHeight(Shaped().CountLines(frame.LineWidth(fontSize)), fontSize);
}

int Text::LinkAt(Vec2 point) const {
    const auto local = ToLocal(point);
    const Arrangement& arranged = Arranged();
    for (const auto& line : arranged.lines) {
        if (!local || !line.box.Contains(*local)) continue;
        for (const auto& glyph : line.glyphs) {
            // The box already rules out points left of the line, so the first glyph that ends
            // beyond the point is the one hit.
            if (local->x < glyph.x + glyph.advance * arranged.size)
                return arranged.layout.Source().styles[glyph.cluster].link;
        }
    }
    return -1;
}

Rect Text::CaretRect(int index) const {
    const auto& lines = Arranged().lines;
    auto line = lines.begin();
    while (line + 1 != lines.end() && line[1].firstCharacter <= index) ++line;
    return {line->CaretX(index), line->box.y, 0, line->box.height};
}

int Text::CaretIndexAt(Vec2 local) const {
    const Arrangement& arranged = Arranged();
    auto line = arranged.lines.begin();
    while (line + 1 != arranged.lines.end() && local.y < line->box.y) ++line;
    for (const auto& glyph : line->glyphs) {
        // The left half of a glyph puts the caret before it, the right half before the next.
        // Glyphs without width are passed over.
        if (glyph.advance > 0 && local.x < glyph.x + glyph.advance * arranged.size / 2) return glyph.cluster;
    }
    return line->lastCaret;
}

std::vector<Rect> Text::RangeRects(int begin, int end) const {
    std::vector<Rect> rects;
    for (const auto& line : Arranged().lines) {
        // On a line outside the range both edges fall on the same spot, and no rectangle is added.
        const float left = line.CaretX(begin);
        const float right = line.CaretX(end);
        if (right > left) rects.push_back({left, line.box.y, right - left, line.box.height});
    }
    return rects;
}

void Text::Draw(DrawList& list) {
    // A transform that cannot be inverted, such as a scale of 0, has no usable pixel size.
    if (text.empty() || !list.transform.Inverse()) return;
    Arrangement& arranged = Arranged();
    const Raster raster = arranged.NextRaster(list.transform);
    const float spread = outlineColor.a > 0 ? outlineWidth : 0;
    const auto faded = [this](Color layer) { return layer.WithAlpha(layer.a * color.a); };
    // Later layers cover earlier ones: shadow, outline, letters. The shadow is spread by the
    // outline's width, so it matches the outlined shape.
    if (shadowColor.a > 0) arranged.Paint(list, raster, faded(shadowColor), true, shadowOffset, spread);
    if (spread > 0) arranged.Paint(list, raster, faded(outlineColor), true, {}, spread);
    arranged.Paint(list, raster, color, false);
}

}  // namespace Engine
