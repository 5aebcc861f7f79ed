// Drawing a card from the stock, and rebuilding the stock the moment it runs
// empty.
#pragma once

#include "game_state.h"

namespace kez {

// Draws the top card of the stock for currentPlayer: into Player 1's hand
// (shown, paused on, hand repainted; the work row left as found), or into the
// work row for Players 2 to 4. An emptied stock is rebuilt at once.
void drawCard(GameState& g);

// Rebuilds the stock from every card that is neither held nor the top of the
// discard pile, in a fresh random order.
void rebuildStock(GameState& g);

}  // namespace kez
