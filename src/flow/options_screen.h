// The options screen at start-up.
#pragma once

#include "game_state.h"

namespace kez {

// Asks for the name, pause, target, verify and beep options, then looks for
// the mouse; fills the option fields.
void runOptionsScreen(GameState& g);

}  // namespace kez
