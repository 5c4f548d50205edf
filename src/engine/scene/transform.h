#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace Engine {

/// The geometry of a scene object: its place, turn and scale below its parent and, in the interface, its rectangle.
///
/// The rectangle hangs from two anchors, given as fractions of the parent's rectangle. Its size is the distance between
/// the anchors plus `SizeDelta`, and its pivot lies at `AnchoredPosition` from the anchors. An object becomes a
/// rectangle when any of these is set, or when it is created below one.
class Transform : public Object {
public:
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Quat LocalRotation() const { return rotation; }
    void SetLocalRotation(Quat value) { Change(rotation, value); }
    Vec3 LocalEulerAngles() const { return ToEuler(rotation); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    Vec3 LocalScale() const { return scale; }
    void SetLocalScale(Vec3 value) { Change(scale, value); }

    /// In the world. Below a screen canvas that is pixels from the screen's lower left corner.
    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat value);
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    /// The product of the scales from the root down.
    Vec3 WorldScale() const;

    const Mat4& LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
    /// An axis that is scaled to 0 gives 0.
    Vec3 InverseTransformPoint(Vec3 world) const;

    bool IsRect() const { return isRect; }
    void MakeRect();
    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    Vec2 AnchoredPosition() const { return Vec2(offset); }
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);
    /// The lower left corner from the lower left anchor, and the upper right from the upper right.
    Vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);

    /// In the object's own space, where the pivot is the origin.
    const Rect& GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    /// Whatever the anchors are.
    void SetSize(Vec2 size);
    void SetWidth(float width);
    void SetHeight(float height);
    /// Lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> WorldCorners() const;
    /// The smallest upright rectangle around those corners.
    Rect WorldBounds() const;

protected:
    /// Hangs the geometry below another parent, keeping its place in the world or its local values.
    void Rehang(const Transform* newParent, bool keepWorldPlacement);
    /// Drops what was computed for this object and everything below it.
    void Invalidate();
    virtual void InvalidateChildren() = 0;

private:
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Invalidate();
    }
    Rect ParentRect() const;
    Vec2 AnchorSpan() const { return ParentRect().Size() * (anchorMax - anchorMin); }
    Vec2 AnchorPoint() const;

    const Transform* above = nullptr;
    Vec3 offset;  // from the anchor point
    Quat rotation;
    Vec3 scale{1};
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta;
    bool isRect = false;

    mutable bool rectIsStale = true;
    mutable bool matrixIsStale = true;
    mutable Rect rect;
    mutable Mat4 localToWorld;
};

}  // namespace Engine
