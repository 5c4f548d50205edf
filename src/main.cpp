#include "engine/device/main_loop.h"
#include "scenes/scenes.h"

int main(int argc, char** argv) {
    return Engine::RunProgram(argc, argv, {}, [](const Engine::Options& options) {
        Engine::RunInWindow(options, &Brisko::Scenes::RegisterScenes);
        return 0;
    });
}
