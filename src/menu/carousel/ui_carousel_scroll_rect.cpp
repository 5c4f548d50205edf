/*
 * Turns the end of a drag, or a step left or right, into a glide to a card. OnEndDrag and Glide
 * set a target, a start velocity and a start distance and raise isAutoScroll; Update then scales
 * the velocity by the distance left, and LateUpdate ends the glide once the strip has passed the
 * target. A touch lowers the flag and so ends the steering. activeIcon is the working index, while
 * currentActiveIcon remembers the reported one, so that a repeat stays silent.
 */
#include "menu/carousel/ui_carousel_scroll_rect.h"

#include "engine/base/log.h"
#include "engine/render/screen.h"
#include "menu/carousel/ui_carousel.h"

namespace Brisko {
namespace {

constexpr float minimumStartDistance = 0.1f;  // units
constexpr float minimumRemainingDistance = 0.01f;
constexpr float shortDragFloor = 0.2f;

int Sign(float value) { return (value > 0) - (value < 0); }

}  // namespace

// The content moves to negative x as later cards come in, so the sign is turned: content at -600
// is position 600.
float UICarouselScrollRect::PositionX() const { return -content->AnchoredPosition().x; }

float UICarouselScrollRect::SlotX(int index) const {
    const auto& card = (*carouselIconList)[static_cast<std::size_t>(index)];
    return card && card->carouselContainer ? card->carouselContainer->Owner()->AnchoredPosition().x : 0;
}

void UICarouselScrollRect::OnBeginDrag(PointerEvent& event) {
    if (lockInput) {
        routeToParent = true;
        return DoForParents(&IBeginDragHandler::OnBeginDrag, event);
    }
    dragStartedPosition = event.position.x;
    FreezableScrollRect::OnBeginDrag(event);
}

void UICarouselScrollRect::OnEndDrag(PointerEvent& event) {
    const int n = CardCount();
    // With the defaults a stride is 540 + 90 - 30 = 600, so three cards give a maxPosition of 2 *
    // 600 - 120 = 1080. A single card would come out negative and is held at 0.
    const auto stride = static_cast<float>(cardWidth - leftStart + shift);
    const float maxPosition = std::max(static_cast<float>(n - 1) * stride - static_cast<float>(padding), 0.0f);
    if (lockInput) {
        routeToParent = false;
        return DoForParents(&IEndDragHandler::OnEndDrag, event);
    }
    auto left = static_cast<float>(leftStart);
    float right = 0;
    activeIcon = 0;
    const float position = PositionX();
    if (position < 0 || n <= 1) {
        FreezableScrollRect::OnEndDrag(event);
        return UpdateCurrentActiveIcon(activeIcon);
    }

    bool matched = false;
    for (int i = 0; i < n && !matched; ++i) {
        const auto& card = (*carouselIconList)[static_cast<std::size_t>(i)];
        if (!card || !card->IsEnabled()) continue;
        const int halfPadding = padding / 2;  // whole pixels
        // For the first card the defaults give -90 + 60 + 540 + 30 = 540. The cap keeps a swipe
        // from aiming past the strip's end.
        right = std::min(left + static_cast<float>(halfPadding + cardWidth - shift), maxPosition);
        if (position <= right) {
            left = std::max(left - static_cast<float>(shift), 0.0f);
            matched = true;
        } else {
            left = SlotX(i) - static_cast<float>(padding);
            if (left > 0) ++activeIcon;
        }
    }
    if (!matched) {
        FreezableScrollRect::OnEndDrag(event);
        return UpdateCurrentActiveIcon(activeIcon);
    }

    const float drag = std::abs(event.position.x - dragStartedPosition) / static_cast<float>(Screen::Width());
    Vec2 glide;
    if (drag >= minimumDragValue) {
        const bool towardsEarlierCards = dragStartedPosition - event.position.x < 0;
        target = towardsEarlierCards ? left : right;
        glide = Vec2(towardsEarlierCards ? -1.0f : 1.0f, 0) * autoScrollSpeed;
        if (!towardsEarlierCards) ++activeIcon;
        UpdateCurrentActiveIcon(activeIcon);
    } else {
        // Slot spacing times the reported index is where the focused card rests. SlotX(1) can be
        // read because lists of one card or none have returned above.
        const float focused = std::abs(SlotX(0) - SlotX(1)) * static_cast<float>(currentActiveIcon);
        if (position == focused) return FreezableScrollRect::OnEndDrag(event);
        target = position < focused ? right : left;
        // At most half speed, and slower for a shorter drag: 0.15 of the width gives 0.5, hence
        // 150 units a second; 0.03 gives 0.1, is raised to 0.2 and makes 60.
        const float factor = std::max(1 - (minimumDragValue - drag) / minimumDragValue, shortDragFloor);
        glide = Vec2(target == left ? -1.0f : 1.0f, 0) * autoScrollSpeed * 0.5f * factor;
    }
    velocity = startVelocity = glide;
    isAutoScroll = true;
    startDistance = std::abs(position - target);
    FreezableScrollRect::OnEndDrag(event);
}

void UICarouselScrollRect::OnPointerDown(PointerEvent& event) {
    isAutoScroll = false;
    PointerEvents::Bubble(Owner()->Parent(), &IPointerDownHandler::OnPointerDown, event);
}

void UICarouselScrollRect::Update() {
    if (!isAutoScroll) return;
    // A glide that begins on its target would divide by zero below.
    if (startDistance <= 0) startDistance = minimumStartDistance;
    const float remaining = std::max(std::abs(PositionX() - target), minimumRemainingDistance);
    velocity = startVelocity * slowdownAnimation.Evaluate((startDistance - remaining) / startDistance);
}

void UICarouselScrollRect::LateUpdate() {
    FreezableScrollRect::LateUpdate();
    // The signs agree once the strip is beyond the target in its direction of travel. Exactly on
    // the target the right side is 0, so a moving strip runs on for another frame.
    if (!isAutoScroll || Sign(-velocity.x) != Sign(PositionX() - target)) return;
    velocity = Vec2(0);
    // MoveLeft from position 500 aims at -100 with the defaults; that ends at 0 here.
    target = std::clamp(target, 0.0f, content->Size().x);
    content->SetAnchoredPosition({-target, 0});
    isAutoScroll = false;
}

void UICarouselScrollRect::UpdateCurrentActiveIcon(int index) {
    const int n = CardCount();
    if (n == 0) return;
    // A long swipe on the last card counts one past it; the glide itself stops at the end.
    index = std::clamp(index, 0, n - 1);
    activeIcon = index;
    if (index == currentActiveIcon) return;
    currentActiveIcon = index;
    if (onElementFocused) onElementFocused((*carouselIconList)[static_cast<std::size_t>(index)]);
}

void UICarouselScrollRect::RemoveAt(int index) {
    // The list is already shorter here. Taking out slot 1 with activeIcon 3 gives 2; taking out
    // the last of five while it is active gives 4 >= 4, hence 3.
    if (index < activeIcon || activeIcon >= CardCount()) activeIcon = std::max(activeIcon - 1, 0);
    currentActiveIcon = std::clamp(currentActiveIcon, 0, std::max(CardCount() - 1, 0));
}

void UICarouselScrollRect::Glide(float towards, float direction) {
    target = towards;
    velocity = startVelocity = Vec2(direction, 0) * autoScrollSpeed;
    startDistance = std::abs(PositionX() - target);
    UpdateCurrentActiveIcon(activeIcon);
    isAutoScroll = true;
    Log::Info("Is Auto scroll");
}

void UICarouselScrollRect::MoveLeft() {
    if (activeIcon <= 0) return;
    --activeIcon;
    const int halfPadding = padding / 2;  // whole pixels
    Glide(PositionX() - static_cast<float>(cardWidth + halfPadding), -1);
}

void UICarouselScrollRect::MoveRight() {
    if (activeIcon >= CardCount() - 1) return;
    ++activeIcon;
    const int halfPadding = padding / 2;  // whole pixels
    Glide(PositionX() + static_cast<float>(cardWidth + halfPadding), 1);
}

}  // namespace Brisko
