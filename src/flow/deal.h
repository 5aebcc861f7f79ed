// The cut for the first dealer and the deal of a hand.
#pragma once

#include "game_state.h"

namespace kez {

// Cuts for the first dealer of the run and announces it; sets dealer.
void chooseFirstDealer(GameState& g);

// Deals seven cards to each player and turns up a number card as the
// starter; leaves currentPlayer equal to dealer.
void dealHand(GameState& g);

}  // namespace kez
