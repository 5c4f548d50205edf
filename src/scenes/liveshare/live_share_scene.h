#pragma once

#include <vector>

#include "scenes/widgets.h"

namespace Ostrel {
class LiveShareGame;
}

namespace Brisko::Scenes {

/// The session on its meeting bridge, without any screen.
Ref<Ostrel::LiveShareGame> BuildLiveShareSession();
/// The session, the lobby, the round screen and the role badges. The result is what the scene's registerer offers.
std::vector<Ref<Component>> BuildLiveShare();

}  // namespace Brisko::Scenes
