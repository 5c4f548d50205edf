/*
 * Gathers the program's scenes in one place by giving the world a name and a builder function for
 * each, with the sample's scenes added by their own registration function.
 */
#include "scenes/scenes.h"

#include "scenes/developer/controls.h"
#include "scenes/developer/debug_scene.h"
#include "scenes/game_scene.h"
#include "scenes/liveshare/live_share_test_scene.h"
#include "scenes/sample/sample_scenes.h"

namespace Brisko::Scenes {

void RegisterScenes(World& world) {
    world.RegisterScene(gameScene, &BuildGame);
    world.RegisterScene("controls", &BuildControls);
    world.RegisterScene("debug", &BuildDebugGame);
    world.RegisterScene(liveShareTestScene, &BuildLiveShareTest);
    RegisterSampleScenes(world);
}

}  // namespace Brisko::Scenes
