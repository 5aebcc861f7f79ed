// The middle of the table: the deck and the discard pile with their counts,
// the direction and the colour in force.
#pragma once

#include "game_state.h"

namespace kez {

// Redraws the discard pile, the stock, their counts, the colour in force and
// the direction.
void drawStatus(GameState& g);

}  // namespace kez
