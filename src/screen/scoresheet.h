// The scoresheet and the game-over announcements.
#pragma once

#include <string>
#include <string_view>

#include "game_state.h"

namespace kez {

// What the scoresheet is shown for, held in scoresheetMode while it shows.
constexpr int onDemandSheet = 0;   // F2, or its button: the totals as they stand
constexpr int afterHandSheet = 1;  // a hand has ended: its points are added
constexpr int quitSheet = 2;       // Player 1 quit: the game is terminated
constexpr int newGameSheet = 3;    // another game starts: the totals from 0

// Shows the scoresheet in scoresheetMode, waits for a key or click,
// restores the screen.
void showScoresheet(GameState& g);

// A number in six characters, right-aligned; the last six digits of a larger one.
std::string formatScore(int value);

// Writes the text centred on its row: at column 40 - length / 2.
void writeCentred(GameState& g, int row, std::string_view text);

}  // namespace kez
