// One whole turn of a computer player (Players 2 to 4).
#pragma once

#include "game_state.h"

namespace kez {

// The length of one spinner step, in milliseconds.
constexpr int spinnerStepMilliseconds = 2;

void playComputerTurn(GameState& g);

// Counts the work row's cards by colour into colorTally and sets bestColor.
void chooseComputerColor(GameState& g);

// One step of the spinner at (20, 44), with one input poll.
void spinnerStep(GameState& g);

// The face-down picture of a card a computer player draws.
void showDrawnCardBack(GameState& g);

}  // namespace kez
