// The pointer as a platform's mouse events make it: the cell of the game
// screen under it and the buttons held, kept for a game that polls.
//
// Platforms see presses and releases as separate events, sometimes several
// between two polls; the game sees a click only when it reads the buttons
// down and then up. So every change of the buttons is kept in order and
// handed out one per read; moves alone are merged.
#pragma once

#include <cstddef>
#include <deque>

#include "platform/platform.h"

namespace kez {

struct PointerState {
  int held = 0;                         // button bits held now
  std::deque<PointerReading> unread;    // changes the game has not read yet
  PointerReading reported;              // the state after the last read
  PointerReading latest;                // where the pointer is now
};

// The most changes kept for a game that does not read the pointer.
constexpr std::size_t unreadPointerLimit = 64;

// The pointer is now over the cell (row, column) of the game screen with the
// buttons `held`; a cell outside the screen is held to its edge, as a PC
// pointer stays on the screen.
void trackPointer(PointerState& pointer, int row, int column, int held);

// The next reading for the game: the oldest unread change, or the current
// state when there is none.
PointerReading nextPointerReading(PointerState& pointer);

// Puts the pointer on a cell (the game parks the hidden pointer).
void placePointer(PointerState& pointer, int row, int column);

// Forgets the buttons and every unread change: a reset of the driver.
void resetPointerState(PointerState& pointer);

}  // namespace kez
