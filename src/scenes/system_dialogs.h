#pragma once

namespace Brisko::Scenes {

/// Gives the engine's own dialogs (permissions, pictures, sharing) the game's colours and the player's language.
void StyleSystemDialogs();

}  // namespace Brisko::Scenes
