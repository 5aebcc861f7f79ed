// The opening picture shown after the options.
#pragma once

#include "game_state.h"

namespace kez {

// Shows the opening picture (the pause after it is the caller's).
void showOpeningPicture(GameState& g);

}  // namespace kez
