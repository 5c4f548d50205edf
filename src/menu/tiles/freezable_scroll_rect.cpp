/*
 * Skips the inherited LateUpdate while isFreezed is set; the scroll view resumes once
 * OnBecameVisible clears the flag.
 */
#include "menu/tiles/freezable_scroll_rect.h"

#include "framework/ui/visibility_checker.h"

namespace Brisko {

namespace {

const auto freezableReflection = DescribeVisibilityMessages<FreezableScrollRect, ScrollRectExtension>();

}  // namespace

void FreezableScrollRect::LateUpdate() {
    if (!isFreezed) ScrollRectExtension::LateUpdate();
}

}  // namespace Brisko
