#include "menu/layout/centred_strip.h"

#include <cmath>

#include "engine/ui/layout_group.h"
#include "menu/carousel/ui_carousel_scroll_rect.h"

namespace Brisko {

void CentredStrip::Fit() {
    if (!strip || !row) return;
    const float width = strip->Owner()->Size().x;
    if (width == fittedWidth) return;
    fittedWidth = width;
    const float sideGap = std::max((width - cardWidth) / 2, 0.0f);
    row->padding.left = row->padding.right = sideGap;
    // A card and the gap after it make one step, and a card at rest has its centre half the strip's width from the
    // row's start: the windows that decide where a release glides to begin there.
    const int step = static_cast<int>(std::lround(cardWidth + spacing));
    strip->cardWidth = step;
    strip->padding = 0;
    strip->shift = static_cast<int>(std::lround(sideGap + cardWidth / 2)) - step;
    strip->leftStart = strip->shift;
}

}  // namespace Brisko
