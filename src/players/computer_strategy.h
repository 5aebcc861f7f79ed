// How a computer player picks the colour it names and the card it lays.
#pragma once

#include "game_state.h"

namespace kez {

// Counts the work row's cards by colour into colorTally and sets bestColor.
void chooseComputerColor(GameState& g);

// Sets chosenIndex to the work row position of the card to lay against
// currentColor and currentValue, or 0 when nothing can be laid. Three
// searches from the last card down: the best colour matching by colour or
// face; anything matching by colour or face; a wild card.
void chooseComputerCard(GameState& g);

}  // namespace kez
