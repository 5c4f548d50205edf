#pragma once

#include "framework/ui/scroll_rect_extension.h"
#include "product/brisko.h"

namespace Brisko {

/// A nested scroll view that rests while its section is off screen.
class FreezableScrollRect : public ScrollRectExtension {
public:
    bool isFreezed = false;

    void OnBecameVisible() { isFreezed = false; }
    void OnBecameInvisible() { isFreezed = true; }

protected:
    void LateUpdate() override;
};

}  // namespace Brisko
