#pragma once

#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/sprite.h"

/// The packaged art and fonts by name, each read once a run. What is missing is logged once and gives null.
namespace Engine::Resources {

/// "icons/play" is art/icons/play.png, which has two pixels a unit.
std::shared_ptr<Sprite> LoadSprite(const std::string& name);
/// The same, for art about to be shown: its pixels are decoded beside the main thread from now.
std::shared_ptr<Sprite> PrepareSprite(const std::string& name);
std::shared_ptr<Texture> LoadTexture(const std::string& name);
/// "display" is fonts/display.ttf.
std::shared_ptr<Font> LoadFont(const std::string& name);
/// Frees what nothing else holds.
void UnloadUnused();

}  // namespace Engine::Resources
