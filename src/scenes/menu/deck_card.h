#pragma once

#include "scenes/widgets.h"

namespace Brisko {
class DeckDetailsPopup;
}

namespace Brisko::Scenes {

/// The enlarged box of an open deck: its cover on the front, its back art, description and buttons on the back.
Ref<DeckDetailsPopup> BuildDeckCard(const Node& parent);

}  // namespace Brisko::Scenes
