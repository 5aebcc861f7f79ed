// Reading the cell screen: rows as text (CP437 shown as Unicode), rows as
// their CP437 codes for searching, and single cells. Used by the tests, the
// player driver, kez-sim and kez-shot.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game_state.h"

namespace kez::driver {

// Row 1 to 25 as 80 Unicode characters.
std::string rowText(const GameState& g, int row);
std::string rowText(const ScreenSnapshot& cells, int row);

// Columns first to last (inclusive) of a row.
std::string cellsText(const GameState& g, int row, int first, int last);

// The whole screen, one line per row.
std::string screenText(const GameState& g);

// Row 1 to 25 as its 80 CP437 character codes, one char a cell. Text in
// plain ASCII reads the same in CP437, so the screen can be searched for it
// with no string built.
struct RowCodes {
  std::array<char, screenColumns> codes{};
  std::string_view view() const { return {codes.data(), codes.size()}; }
};
RowCodes rowCodes(const ScreenSnapshot& cells, int row);

// Whether the row holds the CP437 text somewhere, or from column 1.
bool rowHolds(const ScreenSnapshot& cells, int row, std::string_view text);
bool rowStartsWith(const ScreenSnapshot& cells, int row, std::string_view text);

int attributeAt(const GameState& g, int row, int column);
int characterAt(const GameState& g, int row, int column);

}  // namespace kez::driver
