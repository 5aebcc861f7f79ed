// The end of a hand: the points of the cards left and the end-of-hand display.
#pragma once

#include "game_state.h"

namespace kez {

// 0 to 9 for number cards, 20 for word cards, 50 for wild cards.
int cardPoints(int face);

// Shows who went out and every other player's cards and points, fills
// lastHandScore, and waits for a key or click.
void scoreHand(GameState& g);

}  // namespace kez
