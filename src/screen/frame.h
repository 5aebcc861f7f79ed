// The double-line frame round the full width of the screen, used by the
// table's message area and the help page.
#pragma once

#include "game_state.h"

namespace kez {

// Draws ═ along columns 2 to 79 of the top and bottom rows, ║ at columns 1
// and 80 of the rows between, and the four corners, in the colours in force.
void drawDoubleFrame(GameState& g, int topRow, int bottomRow);

}  // namespace kez
