#include "menu/tiles/freezable_scroll_rect.h"

#include "engine/base/reflection.h"

namespace Brisko {

namespace {

const auto freezableReflection = Describe<FreezableScrollRect>()
                                     .Base<ScrollRectExtension>()
                                     .Method("OnBecameVisible", &FreezableScrollRect::OnBecameVisible)
                                     .Method("OnBecameInvisible", &FreezableScrollRect::OnBecameInvisible);

}  // namespace

void FreezableScrollRect::LateUpdate() {
    if (!isFreezed) ScrollRectExtension::LateUpdate();
}

}  // namespace Brisko
