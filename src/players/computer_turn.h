// One whole turn of a computer player (Players 2 to 4).
#pragma once

#include "game_state.h"

namespace kez {

void playComputerTurn(GameState& g);

}  // namespace kez
