#pragma once

#include "engine/scene/component.h"
#include "product/brisko.h"

namespace Engine {
class HorizontalLayoutGroup;
}

namespace Brisko {

class UICarouselScrollRect;

/// Lets each card of the featured strip come to rest in the middle of the strip, however wide the screen makes it.
/// The row keeps half the room beside a card free at either end, and the strip's snapping windows move with it.
class CentredStrip final : public Component {
public:
    Ref<UICarouselScrollRect> strip;
    Ref<Engine::HorizontalLayoutGroup> row;
    float cardWidth = 0;  // units
    float spacing = 0;    // units between cards

    /// Fits the row and the snapping to the strip's present width.
    void Fit();

private:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

    float fittedWidth = -1;
};

}  // namespace Brisko
