// The one order of every hand: by colour, then by face.
#pragma once

#include "game_state.h"

namespace kez {

// CardColor x 100 + FaceValue: Blue 0 to 9 are 100 to 109, a Blue Skip 124,
// a Wild 526, a Wild Draw Four 527.
int sortKey(CardId card);

// Sorts slots 1 to workCount of the work row into ascending sortKey, keeping
// cards of equal key in their order.
void sortWorkRow(GameState& g);

}  // namespace kez
