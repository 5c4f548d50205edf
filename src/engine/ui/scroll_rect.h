#pragma once

#include "engine/ui/pointer_events.h"

namespace Engine {

/// A scroll view: it moves `content` under the finger or the wheel, lets it coast, and springs it back at the ends.
/// It needs a graphic on or below its object to be touched, and a `Mask` to cut the content off.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<SceneObject> content;
    /// The window onto the content; its own object when there is none.
    Ref<SceneObject> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Roughly the seconds that springing back takes.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The part of its speed that coasting content still has after a second.
    float decelerationRate = 0.135f;
    /// Units for one notch of the wheel.
    float scrollSensitivity = 140;
    /// Of the content, in units a second. It settles to exactly 0.
    Vec2 velocity;
    /// Raised with the normalised position in each frame in which the content has moved.
    CallbackList<Vec2> onValueChanged;

    /// 0 shows the content's left or lower end, 1 its right or upper end.
    Vec2 NormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    /// The nearest anchored position of the content that leaves no gap at its ends.
    Vec2 ClampedPosition(Vec2 anchoredPosition) const;
    void StopMovement();
    bool IsDragging() const { return dragging; }

    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    /// A wheel that turns along an axis that it does not scroll goes on to the view around it.
    void OnScroll(PointerEvent& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    Ref<SceneObject> View() const { return viewport ? viewport : Owner(); }
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    /// The anchored positions that the content may rest at.
    Rect Range() const;
    Vec2 InContentSpace(Vec2 point) const;
    void SetNormalizedPosition(int axis, float value);
    void MoveContent(Vec2 position);
    void Coast(float seconds);
    void FollowWheel(float seconds);

    bool dragging = false;
    Vec2 pointerStart;
    Vec2 contentStart;
    Vec2 previousPosition;
    Vec2 wheelTravel;  // still to go
};

}  // namespace Engine
