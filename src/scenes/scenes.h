#pragma once

#include "app/common/brisko.h"
#include "engine/scene/world.h"

namespace Brisko::Scenes {

inline constexpr const char* gameScene = "game";

/// Tells the world of every scene that the program can start in.
void RegisterScenes(World& world);

}  // namespace Brisko::Scenes
