// The pacing of a computer turn: runs of spinner steps.
#pragma once

#include "game_state.h"

namespace kez {

// The spinner steps of one wait of a computer turn (about 0.4 s).
constexpr int spinnerWaitSteps = 200;

// Takes the given number of spinner steps.
void spinnerSteps(GameState& g, int steps);

}  // namespace kez
