#pragma once

namespace Brisko::BackKeyLayer {

// Where the game's screens stand for the back key, from the menu up: a round covers the menu, a deck's card or a
// footer card covers both, and the card's own editor and cover picker cover the card. Dialogs stand above them all.
inline constexpr int menu = 0;
inline constexpr int round = 100;
inline constexpr int card = 200;
inline constexpr int cardPanel = 300;

}  // namespace Brisko::BackKeyLayer
