#pragma once

#include <optional>
#include <string>

#include "engine/ui/graphic.h"

namespace Engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A label. Characters that its font lacks, emoji among them, come from the packaged fonts.
class Text : public Graphic {
public:
    Text();
    ~Text() override;

    std::string text;
    /// The packaged "body" font when there is none.
    std::shared_ptr<Font> font;
    float fontSize = 32;
    /// Times the usual distance of lines.
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Breaks lines at the rectangle's width: between words, and inside a word that is wider than that.
    bool wrap = true;
    /// Leaves out the lines that the rectangle has no room for, and ends the last with an ellipsis.
    bool truncate = false;
    /// Takes the largest size from `fontSize` down to `minFontSize` at which all fits and no word is broken.
    bool bestFit = false;
    float minFontSize = 12;
    /// Reads <color=#RRGGBB[AA]>, <u> and <link> or <link=...>, each with its closing tag. Links are underlined.
    bool richText = false;

    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{0, -3};
    Color outlineColor = Color::Clear();
    float outlineWidth = 2;

    /// Without the tags.
    std::string PlainText() const;
    /// The size in use, after best fit.
    float FittedFontSize() const;
    int LineCount() const;
    float LineHeight() const;
    /// Which link, counted from 0, is at a point of the screen; -1 for none.
    int LinkAt(Vec2 point) const;

    /// For editing, in the object's own space; indices count code points. The caret before a character is as high as
    /// its line and has no width.
    Rect CaretRect(int index) const;
    int CaretIndexAt(Vec2 local) const;
    /// One rectangle a line around the characters in [begin, end).
    std::vector<Rect> RangeRects(int begin, int end) const;

    /// At `fontSize`: the longest line unwrapped, and all lines at the present width.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    void Draw(DrawList& list) override;

private:
    class Arrangement;
    /// Each does again only what a changed field calls for.
    Arrangement& Shaped() const;
    Arrangement& Arranged() const;

    std::unique_ptr<Arrangement> arrangement;
};

}  // namespace Engine
