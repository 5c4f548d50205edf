#pragma once

#include "scenes/widgets.h"

namespace Brisko {
class UIMainMenuManager;
}

namespace Brisko::Scenes {

/// The menu's canvas with its list, effects, snapshot and blur. The manager's object starts inactive; register the
/// manager. Build it before the details layer, which must hear of a selection after the snapshot has been taken.
Ref<UIMainMenuManager> BuildMainMenu();

}  // namespace Brisko::Scenes
