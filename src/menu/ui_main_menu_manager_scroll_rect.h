#pragma once

#include "engine/ui/scroll_rect.h"
#include "product/brisko.h"

namespace Brisko {

/// The menu's vertical list. Besides following the finger it can glide or jump until a tile stands in the middle.
class UIMainMenuManagerScrollRect final : public ScrollRect, public IPointerDownHandler {
public:
    float autoScrollSpeed = 0;  // units a second

    /// The target's place in the content, raised by half the free height of the screen when `inMiddle`.
    Vec2 GetAnchoredPosition(const Ref<SceneObject>& target, bool inMiddle) const;
    void ScrollToChild(const Ref<SceneObject>& slot);
    void JumpToChild(const Ref<SceneObject>& slot);
    /// Glides a little beyond the top, from where the list springs back.
    void ScrollToBeginning();
    void ScrollUp(float value);
    void ScrollDown(float value);

    /// Moves the list at most `step` towards a height; true once it is there.
    bool StepTowards(float y, float step);

    void OnPointerDown(PointerEvent& event) override;
    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

private:
    void LateUpdate() override;
    void GlideTo(Vec2 position);

    Vec2 scrollTo;
    bool isAutoScroll = false;
};

}  // namespace Brisko
