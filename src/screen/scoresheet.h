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

// The sheet's box: its top and bottom rows and its left column; the first of
// the two rows of the columns' headings, and the first player's row, each
// player's two rows below the one before.
constexpr int sheetTopRow = 6;
constexpr int sheetBottomRow = 20;
constexpr int sheetLeftColumn = 16;
constexpr int sheetWidth = 49;
constexpr int sheetHeadingRow = 10;
constexpr int sheetFirstPlayerRow = 13;

// Shows the scoresheet in scoresheetMode, waits for a key or click,
// restores the screen.
void showScoresheet(GameState& g);

// A number in six characters, right-aligned; the last six digits of a larger one.
std::string formatScore(int value);

// Writes the text centred on its row: at column 40 - length / 2.
void writeCentred(GameState& g, int row, std::string_view text);

}  // namespace kez
