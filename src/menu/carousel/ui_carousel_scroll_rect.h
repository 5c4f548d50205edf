#pragma once

#include <memory>
#include <vector>

#include "engine/base/curve.h"
#include "menu/tiles/freezable_scroll_rect.h"

namespace Brisko {

class UICarouselIcon;

/// The carousel's strip. It follows the finger and, on release, glides to a card: a long swipe moves one card on, a
/// short drag goes back to the nearer edge. While the menu is locked it hands drags to the views around it.
class UICarouselScrollRect final : public FreezableScrollRect, public IPointerDownHandler {
public:
    using Cards = std::vector<Ref<UICarouselIcon>>;

    void Init(std::shared_ptr<Cards> cards) { carouselIconList = std::move(cards); }

    int activeIcon = 0;
    /// How far the strip has scrolled towards later cards.
    float PositionX() const;
    bool IsAutoScroll() const { return isAutoScroll; }
    float Target() const { return target; }

    /// Reports the card as focused when it is another; an index past either end means the nearest card.
    void UpdateCurrentActiveIcon(int index);
    void MoveLeft();
    void MoveRight();
    /// After the carousel took out the slot at `index`.
    void RemoveAt(int index);

    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;

    Callback<const Ref<UICarouselIcon>&> onElementFocused;
    float autoScrollSpeed = -600;   // units a second
    float minimumDragValue = 0.3f;  // of the screen's width
    bool lockInput = false;
    /// The same list as the carousel's.
    std::shared_ptr<Cards> carouselIconList = std::make_shared<Cards>();
    int padding = 120;
    int leftStart = -90;
    int shift = -30;
    int cardWidth = 540;
    /// The speed's share over the glide, from its start (0) to its end (1).
    AnimationCurve slowdownAnimation = AnimationCurve::Linear(0, 1, 1, 0.25f);

private:
    void Update() override;
    void LateUpdate() override;
    int CardCount() const { return static_cast<int>(carouselIconList->size()); }
    float SlotX(int index) const;
    void Glide(float towards, float direction);

    bool isAutoScroll = false;
    float target = 0;
    float dragStartedPosition = 0;
    Vec2 startVelocity;
    float startDistance = 0;
    int currentActiveIcon = 0;
};

}  // namespace Brisko
