// The input reader: every key and click of Player 1 during play.
#pragma once

#include "game_state.h"

namespace kez {

// Polls the mouse and the keyboard once, never waiting, and leaves the
// result in lastKey ("" when nothing happened). F1, F2 and the boss key are
// served here.
void readInput(GameState& g);

}  // namespace kez
