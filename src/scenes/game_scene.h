#pragma once

#include "scenes/widgets.h"

namespace Brisko::Scenes {

/// The game itself, the scene it starts in: start-up first, the timers' driver, the popups, the loading view, the
/// menu and the round, with every scene service offered through one registerer.
void BuildGame();

}  // namespace Brisko::Scenes
