#pragma once

#include <array>
#include <vector>

#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace Engine {

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

/// Arranges its object's active children from the upper left corner, to which it anchors them. It touches them only
/// when the arrangement changes, so a child may be animated in between.
class LayoutGroup : public LayoutController {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// The room that the children need, with the padding.
    virtual LayoutRequest Measure(Axis axis) const = 0;
    void SetLayout(Axis axis) final;
    bool IsGroup() const final { return true; }

protected:
    /// A child's place along one axis, measured from the left or the top.
    struct Slot {
        SceneObject* child = nullptr;
        float start = 0;
        float length = 0;
    };

    /// A slot for each child that takes part.
    std::vector<Slot> EmptySlots() const;
    virtual void Arrange(Axis axis, std::vector<Slot>& slots) const = 0;

    float PaddingAlong(Axis axis) const;
    /// Where something of this length starts when it is aligned inside the padding.
    float AlignedStart(Axis axis, float length) const;
    /// 0 at the left or top, 1 at the right or bottom.
    float Alignment(Axis axis) const;

private:
    struct Placement {
        Ref<SceneObject> child;
        float start = 0;
        float length = 0;
    };
    bool IsPlaced(Axis axis, const std::vector<Slot>& slots) const;

    std::array<std::vector<Placement>, 2> placed;
};

/// A row or a column.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    /// Whether the group sizes its children by what they ask for. Otherwise they keep their own size.
    bool childControlWidth = false;
    bool childControlHeight = false;
    /// Whether every child takes a share of the room that is left over.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    LayoutRequest Measure(Axis axis) const override;

protected:
    LinearLayoutGroup(Axis direction, float spacing) : spacing(spacing), direction(direction) {}

private:
    void Arrange(Axis axis, std::vector<Slot>& slots) const override;
    void ArrangeAlong(std::vector<Slot>& slots) const;
    bool Controls(Axis axis) const { return axis == Horizontal ? childControlWidth : childControlHeight; }
    LayoutRequest RequestOf(const SceneObject& child, Axis axis) const;

    Axis direction;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    explicit HorizontalLayoutGroup(float spacing = 0) : LinearLayoutGroup(Horizontal, spacing) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    explicit VerticalLayoutGroup(float spacing = 0) : LinearLayoutGroup(Vertical, spacing) {}
};

/// Cells of one size, filled row by row or column by column.
class GridLayoutGroup final : public LayoutGroup {
public:
    /// `Flexible` has as many columns as fit the width.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Axis startAxis = Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutRequest Measure(Axis axis) const override;

private:
    void Arrange(Axis axis, std::vector<Slot>& slots) const override;
    /// Columns and rows for this many cells.
    std::array<int, 2> Shape(std::size_t cells) const;
    float LengthOf(int cells, Axis axis) const;
};

}  // namespace Engine
