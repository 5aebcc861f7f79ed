// Where the cursor is and how it is to go elsewhere: the cheapest of the
// terminal's moves (to a cell, by so many cells, one step at a time, to a
// row or a column, from a carriage return, or by writing again the cells
// on the way that are right already), and where writing leaves it at the
// right margin and the terminal's bottom right cell.
#pragma once

#include <cstdint>

#include "platform/terminal/code_costs.h"
#include "platform/terminal/terminal_writer.h"

namespace kez {

// Where the next character goes: a cell, not known (row -1), or the start
// of the row after `row` when the last column was just written.
struct Place {
  int row = -1;
  int column = -1;
  bool wrapped = false;
};

// Where the writer's cursor is.
Place placeOf(const TerminalWriter& w);

enum class Way : std::uint8_t { none, by, steps, to, overwrite };

// How the cursor is to go from one place to another, and what it costs.
struct Move {
  int cost = unreachable;
  bool absolute = true;  // cup, or home for the top left cell
  bool home = false;
  bool carriageReturn = false;
  Way vertical = Way::none;
  Way horizontal = Way::none;
  int fromColumn = 0;  // where the horizontal way starts
};

// The cheapest way from `at` to a cell, with the look `pen` set; `cells`
// holds the cells of its row as they are to be (for writing them again on
// the way), or is null. Only a character written next goes where a
// wrapped cursor points.
Move planMove(TerminalWriter& w, const Place& at, const TerminalLook& pen, bool penKnown, int row,
              int column, const TerminalCell* cells, bool characterNext);

// Sends the move planned to (row, column); the cursor is there.
void applyMove(TerminalWriter& w, const Move& move, int row, int column, const TerminalCell* cells);

// Moves the cursor to a cell of the area (row and column of the terminal,
// from 0) the cheapest way, writing again the cells on the way where that
// costs least; nothing where it is there already.
void moveCursor(TerminalWriter& w, int row, int column);

// After `count` characters the cursor is so many columns on. Past the
// last column it is where the terminal's margin put it: with automatic
// margins the next character goes to the next row, otherwise not known.
void advanceCursor(TerminalWriter& w, int count);

// The terminal's bottom right cell, where the cursor is: written with
// the margins off where writing it would wrap and so scroll, left out
// where that cannot be done. Its bytes (none when it is left out).
int lastCellCost(const TerminalWriter& w, const TerminalCell& cell);

// Writes the terminal's bottom right cell, where the cursor is, as
// lastCellCost plans it.
void writeLastCell(TerminalWriter& w, const TerminalCell& cell);

}  // namespace kez
