// The pacing of a computer turn: the spinner, each step of which polls the
// input once, and the face-down card shown for a draw.
#pragma once

#include "game_state.h"

namespace kez {

// The length of one spinner step, in milliseconds.
constexpr int spinnerStepMilliseconds = 2;

// The spinner steps of one wait of a computer turn (about 0.4 s).
constexpr int spinnerWaitSteps = 200;

// One step of the spinner at (20, 44), with one input poll.
void spinnerStep(GameState& g);

// Takes the given number of spinner steps.
void spinnerSteps(GameState& g, int steps);

// The face-down picture of a card a computer player draws.
void showDrawnCardBack(GameState& g);

}  // namespace kez
