#pragma once

#include <vector>

#include "scenes/widgets.h"

namespace Brisko {
class UIGameplay;
class UIMainMenuOverlay;
}  // namespace Brisko

namespace Brisko::Scenes {

/// The round's layer over the menu: the gameplay root with its card layer, the two playing cards, the result,
/// camera-permission and photo-event screens and the snow; the recorder with its own off-screen layout; the debounced
/// device orientation. The root starts inactive and the round shows it. The result is what the scene's registerer
/// offers (the gameplay root, the card screen, the recorder, the orientation and the round's debug settings).
std::vector<Ref<Component>> BuildGameplay();

/// The dark veil over the menu that follows the pull of the cards. Build it on the menu's canvas, above the menu's
/// list and below the details layer.
Ref<UIMainMenuOverlay> BuildMainMenuOverlay(const Node& parent);

}  // namespace Brisko::Scenes
