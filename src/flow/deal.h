// The deal of a hand.
#pragma once

#include "game_state.h"

namespace kez {

// Deals seven cards to each player and turns up a number card as the
// starter; leaves currentPlayer equal to dealer.
void dealHand(GameState& g);

}  // namespace kez
