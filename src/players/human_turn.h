// One whole turn of Player 1.
#pragma once

#include "game_state.h"

namespace kez {

void humanTurn(GameState& g);

}  // namespace kez
