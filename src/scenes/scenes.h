#pragma once

#include "engine/scene/world.h"
#include "product/brisko.h"

namespace Brisko::Scenes {

inline constexpr const char* gameScene = "game";

/// Tells the world of every scene that the program can start in.
void RegisterScenes(World& world);

}  // namespace Brisko::Scenes
