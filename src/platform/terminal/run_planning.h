// A row of the area brought to the cells wanted, a run of cells alike at a
// time: each run written plainly, as a repeat (over the cells alike beyond
// it that are right already, where that spares a move), or erased,
// whichever costs the fewest bytes together with the move on to the next
// run that differs.
#pragma once

#include "platform/terminal/terminal_writer.h"

namespace kez {

// A blank the terminal can make by erasing: in the background set where
// it erases in that colour, else only in its own colours.
bool erasable(const TerminalWriter& w, const TerminalCell& cell);

// Brings a row of the area (from 0) to the cells wanted, one a column.
void showRow(TerminalWriter& w, int areaRow, const TerminalCell* wanted);

}  // namespace kez
