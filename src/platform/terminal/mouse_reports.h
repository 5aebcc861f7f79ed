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

// The terminal cell of the last report, row 0 before the first.
struct ReportedCell {
  int row = 0;
  int column = 0;
};

// The move of one report, with the buttons `held` before it; `last` is the
// cell of the report before, and becomes this one's. A press or release
// at another cell than the last report's moved the mouse there: it counts
// as motion, so that a terminal that reports no motion of its own (mouse
// modes 1000, and 1002 with no button held) is clicked where it says even
// after the game parked its pointer. The screen's top left cell is at
// terminal cell (1 + rowOffset, 1 + columnOffset).
MouseMove mouseMoveOf(int held, ReportedCell& last, const MouseReport& report, int rowOffset,
                      int columnOffset);

// Takes one report into the pointer.
void applyMouseReport(PointerState& pointer, ReportedCell& last, const MouseReport& report,
                      int rowOffset, int columnOffset);

}  // namespace kez
