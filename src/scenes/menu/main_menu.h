#pragma once

#include "scenes/widgets.h"

namespace Brisko {
class DeckDetailsAnimationManager;
class UIMainMenuManager;
}  // namespace Brisko

namespace Brisko::Scenes {

/// The menu's canvas with its list, effects, snapshot and blur. The manager's object starts inactive; register the
/// manager. Build it before the details layer, which must hear of a selection after the snapshot has been taken.
Ref<UIMainMenuManager> BuildMainMenu();

/// The canvas above the menu that holds the open deck's card, the still picture of the menu behind a round and the
/// blur. It stays up while the round covers the menu.
Ref<DeckDetailsAnimationManager> BuildDeckDetailsLayer();

}  // namespace Brisko::Scenes
