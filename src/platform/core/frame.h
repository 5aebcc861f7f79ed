// What a display shows of the game's cells at one moment, its frame: the
// pointer's cell inverted, and blinking characters hidden in the second half
// of the blink's cycle where the display blinks them itself. A display that
// keeps the frame it drew last draws again only the cells that differ.
#pragma once

#include <array>
#include <bitset>

#include "platform/cells.h"

namespace kez {

// The PC's blink: blinking characters are shown for the first half of each
// cycle and hidden for the second.
constexpr int blinkCycleMilliseconds = 467;

// The blink phase at a moment of a clock that counts milliseconds.
constexpr bool blinkShownAt(long long milliseconds) {
  return milliseconds % blinkCycleMilliseconds < blinkCycleMilliseconds / 2;
}

// Milliseconds from that moment until the blink next turns.
constexpr long long millisecondsToBlinkTurn(long long milliseconds) {
  constexpr long long half = blinkCycleMilliseconds / 2;
  long long inCycle = milliseconds % blinkCycleMilliseconds;
  return (inCycle < half ? half : blinkCycleMilliseconds) - inCycle;
}

// The pointer as a display shows it: the cell under it inverted.
struct PointerCell {
  bool shown = false;
  int row = 1;
  int column = 1;
};

// True when some cell has the blink bit.
bool anyCellBlinks(const ScreenSnapshot& cells);

// The frame of the cells: the pointer's cell inverted while it is shown
// on the screen,
// and, when `blinkShown` is false, every blinking character hidden (its
// cell a blank in its own colours, which shows its background alone).
ScreenSnapshot composeFrame(const ScreenSnapshot& cells, const PointerCell& pointer,
                            bool blinkShown);

// A set of the screen's cells, a bit a column in each row (row 1 first).
struct CellSet {
  std::array<std::bitset<screenColumns>, screenRows> rows{};
};

// Every cell of the screen.
CellSet allCells();

bool contains(const CellSet& set, int row, int column);
bool isEmpty(const CellSet& set);

// The cells in which two frames differ.
CellSet changedCells(const ScreenSnapshot& before, const ScreenSnapshot& after);

}  // namespace kez
