// Reading the cell screen: rows as text (CP437 shown as Unicode) and single
// cells. Used by the tests, the test driver and the simulator.
#pragma once

#include <string>

#include "game_state.h"

namespace kez::test {

// Row 1 to 25 as 80 Unicode characters.
std::string rowText(const GameState& g, int row);
std::string rowText(const ScreenSnapshot& cells, int row);

// Columns first to last (inclusive) of a row.
std::string cellsText(const GameState& g, int row, int first, int last);

// The whole screen, one line per row.
std::string screenText(const GameState& g);

int attributeAt(const GameState& g, int row, int column);
int characterAt(const GameState& g, int row, int column);

}  // namespace kez::test
