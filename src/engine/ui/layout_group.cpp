/*
 * Arranges children in rows, columns and grids, one axis at a time. `SetLayout` collects the
 * children that take part, lets the derived class fill in their starts and lengths through
 * `Arrange`, and writes these to the children only if they differ from the last arrangement.
 * `Measure` reports the room needed to whoever sizes the group. It shares `RequestOf` or `Shape`
 * with `Arrange`, so that both work from the same figures.
 */
#include "engine/ui/layout_group.h"

namespace Engine {
namespace {

constexpr Vec2 upperLeft{0, 1};

bool TakesPart(const SceneObject& child) {
    if (!child.IsActiveSelf()) return false;
    for (const auto& component : child.ComponentView()) {
        const Component& any = *component;
        if (typeid(any) != typeid(LayoutElement) || !any.IsEnabled()) continue;
        if (static_cast<const LayoutElement&>(any).ignoreLayout) return false;
    }
    return true;
}

void Place(SceneObject& child, Axis axis, float start, float length) {
    if (child.AnchorMin() != upperLeft || child.AnchorMax() != upperLeft) {
        // The size is read before the anchors move, because a stretched child's size depends on
        // them. Once both anchors are one point, the size delta is the size, which keeps the other
        // axis as it was.
        const Vec2 size = child.Size();
        child.SetAnchors(upperLeft, upperLeft);
        child.SetSizeDelta(size);
    }
    Layout::SetLength(child, axis, length);
    Vec2 position = child.AnchoredPosition();
    const float pivot = child.Pivot()[axis];
    // Slots count downwards but positions count upwards, hence the signs. With start 10, length 40
    // and pivot 0.25, x is 10 + 10 = 20 and y is -10 - 30 = -40.
    position[axis] = axis == Horizontal ? start + length * pivot : -start - length * (1 - pivot);
    child.SetAnchoredPosition(position);
}

int DivideRoundingUp(int count, int divisor) { return (count + divisor - 1) / divisor; }

}  // namespace

void LayoutGroup::SetLayout(Axis axis) {
    std::vector<Slot> slots = EmptySlots();
    Arrange(axis, slots);
    if (IsPlaced(axis, slots)) return;
    placed[axis].clear();
    for (const Slot& slot : slots) {
        Place(*slot.child, axis, slot.start, slot.length);
        placed[axis].push_back({slot.child, slot.start, slot.length});
    }
}

bool LayoutGroup::IsPlaced(Axis axis, const std::vector<Slot>& slots) const {
    // Compares with what was last written and not with where the child is now, so an animated
    // child is not pulled back. A different number of children also counts as a change.
    return std::ranges::equal(slots, placed[axis], [](const Slot& slot, const Placement& last) {
        return slot.child == last.child.Get() && slot.start == last.start && slot.length == last.length;
    });
}

std::vector<LayoutGroup::Slot> LayoutGroup::EmptySlots() const {
    std::vector<Slot> slots;
    slots.reserve(Owner()->ChildView().size());
    for (const auto& child : Owner()->ChildView()) {
        if (TakesPart(*child)) slots.push_back({child.get()});
    }
    return slots;
}

float LayoutGroup::PaddingAlong(Axis axis) const {
    return axis == Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
}

float LayoutGroup::AlignedStart(Axis axis, float length) const {
    // Negative when the content is too long, which then sticks out according to the alignment: 400
    // centred in 300 with padding of 10 on both sides starts at 10 - 60 = -50.
    const float spare = Owner()->Size()[axis] - PaddingAlong(axis) - length;
    return (axis == Horizontal ? padding.left : padding.top) + spare * Alignment(axis);
}

float LayoutGroup::Alignment(Axis axis) const {
    const int anchor = static_cast<int>(childAlignment);
    // Relies on the anchors being numbered in rows of three from the upper left. The value 5 gives
    // 2 / 2 = 1 across and 1 / 2 = 0.5 down, so right and middle.
    return static_cast<float>(axis == Horizontal ? anchor % 3 : anchor / 3) / 2;
}

LayoutRequest LinearLayoutGroup::RequestOf(const SceneObject& child, Axis axis) const {
    const float size = child.Size()[axis];
    // A child that the group does not size has its present size as minimum and preference, so it
    // is never squeezed.
    LayoutRequest request = Controls(axis) ? Layout::Measure(child, axis) : LayoutRequest{size, size, 0};
    if (axis == Horizontal ? childForceExpandWidth : childForceExpandHeight) {
        request.flexible = std::max(request.flexible, 1.0f);
    }
    return request;
}

LayoutRequest LinearLayoutGroup::Measure(Axis axis) const {
    // Requests add up along the direction, and the largest counts across it. Children of 50 and 70
    // with spacing 10 and padding 5 on each side ask for 140 along and, if those are their sizes
    // across, 80.
    const auto combine = [&](float total, float one) { return axis == direction ? total + one : std::max(total, one); };
    const std::vector<Slot> slots = EmptySlots();
    LayoutRequest total{0, 0, 0};
    for (const Slot& slot : slots) {
        const LayoutRequest one = RequestOf(*slot.child, axis);
        total = {combine(total.min, one.min), combine(total.preferred, one.preferred),
                 combine(total.flexible, one.flexible)};
    }
    float gaps = PaddingAlong(axis);
    // The count is unsigned, so subtracting one from an empty group would wrap around.
    if (axis == direction && !slots.empty()) gaps += spacing * static_cast<float>(slots.size() - 1);
    return {total.min + gaps, total.preferred + gaps, total.flexible};
}

void LinearLayoutGroup::Arrange(Axis axis, std::vector<Slot>& slots) const {
    if (axis == direction) return ArrangeAlong(slots);
    const float room = Owner()->Size()[axis] - PaddingAlong(axis);
    for (Slot& slot : slots) {
        const LayoutRequest request = RequestOf(*slot.child, axis);
        const bool stretches = Controls(axis) && request.flexible > 0;
        slot.length = Clamp(room, request.min, stretches ? room : request.preferred);
        slot.start = AlignedStart(axis, slot.length);
    }
}

// Between minimum and preference all cells grow by the same fraction: two children asking for 50
// to 100 in a size of 150 get 75 each. Room beyond the preferences goes by flexible shares, so a
// spare 100 over shares of 1 and 3 adds 25 and 75.
void LinearLayoutGroup::ArrangeAlong(std::vector<Slot>& slots) const {
    const LayoutRequest total = Measure(direction);
    const float size = Owner()->Size()[direction];
    const float spare = std::max(size - total.preferred, 0.0f);
    const float sparePerShare = total.flexible > 0 ? spare / total.flexible : 0;
    const float growth = InverseLerp(total.min, total.preferred, size);
    const bool leavesRoom = spare > 0 && total.flexible == 0;

    // Only when nobody takes the spare room is the row aligned as a whole. Otherwise the cells
    // fill the group and start right at the padding.
    float start = AlignedStart(direction, (leavesRoom ? total.preferred : size) - PaddingAlong(direction));
    for (Slot& slot : slots) {
        const LayoutRequest request = RequestOf(*slot.child, direction);
        const float cell = Lerp(request.min, request.preferred, growth) + request.flexible * sparePerShare;
        slot.length = Controls(direction) ? cell : request.preferred;
        // A child that keeps its own size is aligned inside its cell: 40 centred in a cell of 100
        // is shifted by 30.
        slot.start = start + (cell - slot.length) * Alignment(direction);
        start += cell + spacing;
    }
}

std::array<int, 2> GridLayoutGroup::Shape(std::size_t cells) const {
    const int count = static_cast<int>(cells);
    int limit = constraintCount;
    if (constraint == Constraint::Flexible) {
        constexpr float tolerance = 0.001f;
        const float room = Owner()->Size().x - PaddingAlong(Horizontal);
        // The last column needs no spacing after it, so one spacing is added to the room: 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The tolerance keeps rounding from
        // losing a column that fits exactly.
        limit = FloorToInt((room + spacing.x + tolerance) / (cellSize.x + spacing.x));
    }
    limit = Clamp(limit, 1, std::max(count, 1));
    if (constraint == Constraint::FixedRowCount) return {DivideRoundingUp(count, limit), std::min(limit, count)};
    return {std::min(limit, count), DivideRoundingUp(count, limit)};
}

float GridLayoutGroup::LengthOf(int cells, Axis axis) const {
    return cells == 0 ? 0 : static_cast<float>(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis];
}

LayoutRequest GridLayoutGroup::Measure(Axis axis) const {
    const float length = PaddingAlong(axis) + LengthOf(Shape(EmptySlots().size())[axis], axis);
    const bool canNarrow = axis == Horizontal && constraint == Constraint::Flexible;
    // A flexible grid can shrink to a single column. Its height follows from the current width,
    // which is why widths must be laid out first.
    return {canNarrow ? std::min(length, PaddingAlong(axis) + cellSize.x) : length, length, 0};
}

void GridLayoutGroup::Arrange(Axis axis, std::vector<Slot>& slots) const {
    const auto shape = Shape(slots.size());
    const float origin = AlignedStart(axis, LengthOf(shape[axis], axis));
    int index = 0;
    for (Slot& slot : slots) {
        // The remainder is the place within a line and the quotient is the line: with three
        // columns filled by rows, index 5 is column 2 of row 1.
        const int cell = axis == startAxis ? index % shape[startAxis] : index / shape[startAxis];
        slot.start = origin + static_cast<float>(cell) * (cellSize[axis] + spacing[axis]);
        slot.length = cellSize[axis];
        ++index;
    }
}

}  // namespace Engine
