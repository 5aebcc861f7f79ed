// The pointer as the terminal's mouse reports make it: the cell of the game
// screen under it and the buttons held. Pure, like the decoder it follows.
//
// Terminals send presses and releases as separate reports, sometimes several
// in one read; the game polls the pointer and sees a click only when it
// reads the buttons down and then up. So every change of the buttons is kept
// in order and handed out one per read; moves alone are merged.
#pragma once

#include <deque>

#include "platform/platform.h"
#include "platform/terminal/input_decoder.h"

namespace kez {

struct PointerState {
  int held = 0;                         // button bits held, by the reports seen
  std::deque<PointerReading> unread;    // changes the game has not read yet
  PointerReading reported;              // the state after the last read
  PointerReading latest;                // where the pointer is now
};

// The most changes kept for a game that does not read the pointer.
constexpr std::size_t unreadPointerLimit = 64;

// Takes in one mouse report. The screen's top left cell is at terminal
// cell (1 + rowOffset, 1 + columnOffset); positions outside it are held to
// its edge, as a PC pointer stays on the screen.
void applyMouseReport(PointerState& pointer, const MouseReport& report, int rowOffset,
                      int columnOffset);

// The next reading for the game: the oldest unread change, or the current
// state when there is none.
PointerReading nextPointerReading(PointerState& pointer);

// Puts the pointer on a cell (the game parks the hidden pointer).
void placePointer(PointerState& pointer, int row, int column);

// Forgets the buttons and every unread change: a reset of the driver.
void resetPointerState(PointerState& pointer);

}  // namespace kez
