// The whole table drawn as a hand in play shows it, for tests that set the
// cards up by hand.
#pragma once

#include "game_state.h"

namespace kez::test {

// Draws the frame, the status, Player 1's hand face up and the areas of
// Players 2 to 4 from the hands and piles in the state. The current player
// and the redraw flag of Player 1's hand are left as they were.
void drawWholeTable(GameState& g);

}  // namespace kez::test
