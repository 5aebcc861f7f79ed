// The terminal's mouse reports as moves of the pointer. Pure, like the
// decoder they come from.
#pragma once

#include "platform/core/pointer_state.h"
#include "platform/terminal/input_decoder.h"

namespace kez {

// Where a report puts the mouse on the game screen and the buttons it
// leaves held.
struct MouseMove {
  int row = 1;
  int column = 1;
  int held = 0;
  bool motion = false;  // a move, not a press or release in place
};

// The move of one report, with the buttons `held` before it. The screen's
// top left cell is at terminal cell (1 + rowOffset, 1 + columnOffset).
MouseMove mouseMoveOf(int held, const MouseReport& report, int rowOffset, int columnOffset);

// Takes one report into the pointer.
void applyMouseReport(PointerState& pointer, const MouseReport& report, int rowOffset,
                      int columnOffset);

}  // namespace kez
