#pragma once

namespace Engine {
class World;
}

namespace Brisko::Scenes {

/// The application template's sample game: "sample" starts it, and its menu, level selector, level and loading scenes
/// follow one another.
void RegisterSampleScenes(Engine::World& world);

}  // namespace Brisko::Scenes
