#include "scenes/scenes.h"

#include "scenes/developer/controls.h"

namespace Brisko::Scenes {

void RegisterScenes(World& world) { world.RegisterScene("controls", &BuildControls); }

}  // namespace Brisko::Scenes
