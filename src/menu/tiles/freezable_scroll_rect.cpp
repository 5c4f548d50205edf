#include "menu/tiles/freezable_scroll_rect.h"

namespace Brisko {

void FreezableScrollRect::LateUpdate() {
    if (!isFreezed) ScrollRectExtension::LateUpdate();
}

}  // namespace Brisko
