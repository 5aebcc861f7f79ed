// The two orders in which a refresh sends the cells that differ: row by
// row, or a look at a time (the cells of one colour and attributes, then
// those of the next), which spares changes of colour where they cost more
// than the moves between; by default both are made and the shorter sent.
#pragma once

#include "platform/terminal/terminal_writer.h"

namespace kez {

// The order in which the cells that differ are sent: row by row; a look
// at a time; or whichever of the two costs fewer bytes.
enum class CellOrder { shorter, rowByRow, lookByLook };

// Brings the area to the cells wanted, its rows one after another; only
// the rows from firstRow up to endRow (-1: the last) may differ, and only
// they are read.
void showArea(TerminalWriter& w, const TerminalCell* wanted, CellOrder order = CellOrder::shorter,
              int firstRow = 0, int endRow = -1);

}  // namespace kez
