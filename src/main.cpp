#include "engine/device/main_loop.h"
#include "flow/bootstrap.h"
#include "scenes/scenes.h"

int main(int argc, char** argv) {
    return Engine::RunProgram(argc, argv, {}, [](const Engine::Options& options) {
        // A malformed setting is the player's to mend, before any window opens.
        AppTemplateMini::BasicComponentsInitializer::CheckSettings();
        Engine::RunInWindow(options, &Brisko::Scenes::RegisterScenes);
        return 0;
    });
}
