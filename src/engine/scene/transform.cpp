/*
 * Computes world matrices and rectangles on demand from local values and the chain of parents.
 * Results are cached behind two stale flags; a setter that really changes a value clears the
 * caches from its object down. Positions are stored as an offset from the anchor point, so they
 * follow when the parent's rectangle changes.
 */
#include "engine/scene/transform.h"

namespace Engine {
namespace {

Vec3 DivideOr(Vec3 value, Vec3 divisor, Vec3 fallback) {
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = divisor[axis] == 0 ? fallback[axis] : value[axis] / divisor[axis];
    return value;
}

}  // namespace

Rect Transform::ParentRect() const { return above ? above->GetRect() : Rect(); }

Vec2 Transform::AnchorPoint() const {
    if (!isRect) return {};
    const Rect parent = ParentRect();
    // With a 200 by 100 parent whose pivot is its centre, anchors at (1, 1) give (100, 50), its
    // upper right corner. Between anchors that lie apart, the pivot picks the point: x from 0 to 1
    // with pivot 0.25 gives -50.
    return parent.Min() + parent.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

Vec3 Transform::LocalPosition() const { return offset + Vec3(AnchorPoint(), 0); }

void Transform::SetLocalPosition(Vec3 position) { Change(offset, position - Vec3(AnchorPoint(), 0)); }

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(above ? above->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const { return above ? above->Rotation() * rotation : rotation; }

void Transform::SetRotation(Quat value) { SetLocalRotation(above ? glm::inverse(above->Rotation()) * value : value); }

Vec3 Transform::WorldScale() const { return above ? above->WorldScale() * scale : scale; }

const Mat4& Transform::LocalToWorld() const {
    if (!matrixIsStale) return localToWorld;
    Mat4 local = glm::mat4_cast(rotation);
    // Scaling the columns of the rotation applies the scale before the turn, along the object's
    // own axes.
    for (int axis = 0; axis < 3; ++axis) local[axis] *= scale[axis];
    local[3] = Vec4(LocalPosition(), 1);
    localToWorld = above ? above->LocalToWorld() * local : local;
    matrixIsStale = false;
    return localToWorld;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = above ? above->InverseTransformPoint(world) : world;
    // Undoes `LocalToWorld` in reverse: the ancestors, then position, turn and scale.
    return DivideOr(glm::inverse(rotation) * (inParent - LocalPosition()), scale, Vec3());
}

void Transform::MakeRect() {
    if (isRect) return;
    // Read before the switch, because the anchor point counts only for a rectangle. Writing it
    // back afterwards adjusts the offset, so the object doesn't move.
    const Vec3 position = LocalPosition();
    Change(isRect, true);
    SetLocalPosition(position);
}

void Transform::SetAnchors(Vec2 min, Vec2 max) {
    MakeRect();
    Change(anchorMin, min);
    Change(anchorMax, max);
}

void Transform::SetPivot(Vec2 value) {
    MakeRect();
    Change(pivot, value);
}

void Transform::SetAnchoredPosition(Vec2 position) {
    MakeRect();
    Change(offset, Vec3(position, offset.z));
}

void Transform::SetSizeDelta(Vec2 value) {
    MakeRect();
    Change(sizeDelta, value);
}

void Transform::SetOffsets(Vec2 min, Vec2 max) {
    // The size goes first, as the next line reads it. Offsets (10, 10) and (-10, -10) give a size
    // delta of (-20, -20) and, with a centred pivot, an anchored position of (0, 0): an inset of
    // 10 on each side.
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + sizeDelta * pivot);
}

const Rect& Transform::GetRect() const {
    if (!rectIsStale) return rect;
    const Vec2 size = AnchorSpan() + sizeDelta;
    rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    rectIsStale = false;
    return rect;
}

void Transform::SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }

// The anchors already supply part of the width: when they lie 100 apart, a width of 150 stores a
// delta of 50.
void Transform::SetWidth(float width) { SetSizeDelta({width - AnchorSpan().x, sizeDelta.y}); }

void Transform::SetHeight(float height) { SetSizeDelta({sizeDelta.x, height - AnchorSpan().y}); }

std::array<Vec3, 4> Transform::WorldCorners() const {
    const Vec2 min = GetRect().Min();
    const Vec2 max = GetRect().Max();
    return {TransformPoint({min, 0}), TransformPoint({min.x, max.y, 0}), TransformPoint({max, 0}),
            TransformPoint({max.x, min.y, 0})};
}

Rect Transform::WorldBounds() const {
    const auto corners = WorldCorners();
    Vec2 min = corners[0];
    Vec2 max = min;
    for (const Vec2 corner : corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    return Rect::FromCorners(min, max);
}

void Transform::Rehang(const Transform* newParent, bool keepWorldPlacement) {
    if (!keepWorldPlacement) {
        above = newParent;
        Invalidate();
        return;
    }
    // All four derive from the old parent, so they are read before the link changes.
    const Vec3 position = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = WorldScale();
    const Vec2 size = Size();
    Rehang(newParent, false);
    SetRotation(worldRotation);
    // World scale 6 below a parent of scale 2 becomes 3. On an axis where the parent's scale is 0
    // no value would fit, so the local one stays.
    SetLocalScale(above ? DivideOr(worldScale, above->WorldScale(), scale) : worldScale);
    if (isRect) SetSize(size);
    SetPosition(position);
}

void Transform::Invalidate() {
    // A child computes from its parent, so below an object that is wholly stale everything is stale already.
    if (rectIsStale && matrixIsStale) return;
    // One fresh cache is reason enough to go on: a child may have used this rectangle while the
    // matrix was still stale.
    rectIsStale = matrixIsStale = true;
    InvalidateChildren();
}

}  // namespace Engine
