#include "scenes/scenes.h"

#include "scenes/developer/controls.h"
#include "scenes/game_scene.h"

namespace Brisko::Scenes {

void RegisterScenes(World& world) {
    world.RegisterScene(gameScene, &BuildGame);
    world.RegisterScene("controls", &BuildControls);
}

}  // namespace Brisko::Scenes
