// The program: start-up, the loop of turns, hands and games, and the end.
#pragma once

#include <string>

#include "game_state.h"

namespace kez {

// Runs the whole program on the platform in g: start-up, options, the
// opening picture and the main loop, until the player quits or declines
// another game. Returns to main.
void programStart(GameState& g);

void mainLoop(GameState& g);

// "Play another game?": returns "Y" or "N".
std::string askAnotherGame(GameState& g);

void endProgram(GameState& g);

}  // namespace kez
