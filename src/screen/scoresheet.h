// The scoresheet and the game-over announcements.
#pragma once

#include <string>
#include <string_view>

#include "game_state.h"

namespace kez {

// Shows the scoresheet in scoresheetMode (0 on demand, 1 after a hand,
// 2 terminated, 3 new game), waits for a key or click, restores the screen.
void showScoresheet(GameState& g);

// A number in six characters, right-aligned; the last six digits of a larger one.
std::string formatScore(int value);

// Writes the text centred on its row: at column 40 - length / 2.
void writeCentred(GameState& g, int row, std::string_view text);

}  // namespace kez
