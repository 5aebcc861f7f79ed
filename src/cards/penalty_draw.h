// The penalty for a missing Kez declaration.
#pragma once

#include "game_state.h"

namespace kez {

// Player 1 draws two cards for failing to declare Kez.
void penaltyDraw(GameState& g);

}  // namespace kez
