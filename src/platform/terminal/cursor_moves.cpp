/*
 * Plans the cheapest way to a cell, then sends it. planMove only compares costs; applyMove appends
 * the bytes to the writer's output and records the new place, so a plan must start from the
 * writer's own place and be applied before that changes, with the same row of cells. advanceCursor
 * and writeLastCell update the recorded place after text is written, and set it to -1 where it
 * cannot be known, which leaves planMove only absolute moves.
 */
#include "platform/terminal/cursor_moves.h"

#include <cstdlib>
#include <string>

#include "platform/terminal/look_codes.h"

namespace kez {

Place placeOf(const TerminalWriter& w) { return {w.row, w.column, w.wrapped}; }

namespace {

struct Step {
  int cost = unreachable;
  Way way = Way::none;
};

// Only a strictly lower cost wins, so on a tie the way considered first stays, and a way costing
// unreachable never replaces Way::none.
void consider(Step& best, int cost, Way way) {
  if (cost < best.cost) best = {cost, way};
}

// The cheapest way up or down from one row to another. A line feed may
// come with a carriage return (where the terminal turns it into one, the
// column stays 0), never alone.
Step verticalStep(TerminalWriter& w, int from, int to, bool afterReturn) {
  Step best;
  int rows = to - from;
  if (rows == 0) return {0, Way::none};
  const TerminalCodes& c = w.codes;
  FilledCodes& f = w.filled;
  consider(
      best,
      costOf(rows > 0 ? filledCode(f.downBy, c.downBy, rows) : filledCode(f.upBy, c.upBy, -rows)),
      Way::by);
  const std::string& one = rows > 0 ? c.down : c.up;
  if (!one.empty() && (rows < 0 || afterReturn || one != "\n")) {
    consider(best, static_cast<int>(one.size()) * std::abs(rows), Way::steps);
  }
  consider(best, costOf(filledCode(f.toRow, c.toRow, to)), Way::to);
  return best;
}

// The bytes of writing again the cells from one column to another of the
// area's row, all of them already right and right in the look `pen`;
// unreachable where they are not.
int overwriteCost(const TerminalWriter& w, const TerminalCell* row, const TerminalLook& pen,
                  bool penKnown, int from, int to, int limit) {
  if (row == nullptr || !penKnown || from < w.areaColumn || to > w.areaColumn + w.areaColumns) {
    return unreachable;
  }
  int cost = 0;
  for (int column = from; column < to && cost < limit; ++column) {
    const TerminalCell& cell = row[column - w.areaColumn];
    if (!penShows(pen, cell)) return unreachable;
    cost += cell.size;
  }
  return cost < limit ? cost : unreachable;
}

// The cheapest way along a row from one column to another.
Step horizontalStep(TerminalWriter& w, const TerminalCell* row, const TerminalLook& pen,
                    bool penKnown, int from, int to) {
  Step best;
  int columns = to - from;
  if (columns == 0) return {0, Way::none};
  const TerminalCodes& c = w.codes;
  FilledCodes& f = w.filled;
  consider(best,
           costOf(columns > 0 ? filledCode(f.rightBy, c.rightBy, columns)
                              : filledCode(f.leftBy, c.leftBy, -columns)),
           Way::by);
  const std::string& one = columns > 0 ? c.right : c.backspace;
  if (!one.empty()) consider(best, static_cast<int>(one.size()) * std::abs(columns), Way::steps);
  consider(best, costOf(filledCode(f.toColumn, c.toColumn, to)), Way::to);
  // Writing cells again only goes rightwards. It is tried last so that the best cost so far can
  // end the scan early.
  if (columns > 0) {
    consider(best, overwriteCost(w, row, pen, penKnown, from, to, best.cost), Way::overwrite);
  }
  return best;
}

}  // namespace

Move planMove(TerminalWriter& w, const Place& at, const TerminalLook& pen, bool penKnown, int row,
              int column, const TerminalCell* cells, bool characterNext) {
  Move best;
  // A wrapped cursor is never already there: its next character goes to the following row,
  // whatever its row and column say.
  if (at.row == row && at.column == column && !at.wrapped) {
    best.cost = 0;
    best.absolute = false;
    return best;
  }
  best.cost = moveCost(w, row, column);
  if (row == 0 && column == 0 && costOf(w.codes.home) < best.cost) {
    best.cost = costOf(w.codes.home);
    best.home = true;
  }
  // With the place unknown there is nothing to count from, so the absolute move stands.
  if (at.row < 0) return best;
  auto relative = [&](int cost, bool carriageReturn, Way vertical, Way horizontal, int from) {
    if (cost >= best.cost) return;
    best = Move{cost, false, false, carriageReturn, vertical, horizontal, from};
  };
  if (at.wrapped) {
    // Column 0 costs nothing because the character written next makes the wrap itself. With no
    // character to follow, or another row wanted, the absolute move stands.
    if (characterNext && row == at.row + 1) {
      Step along = column == 0 ? Step{0, Way::none}
                               : Step{overwriteCost(w, cells, pen, penKnown, 0, column, best.cost),
                                      Way::overwrite};
      relative(along.cost, false, Way::none, along.way, 0);
    }
    return best;
  }
  Step up = verticalStep(w, at.row, row, false);
  Step along = horizontalStep(w, cells, pen, penKnown, at.column, column);
  // unreachable is an eighth of the largest int, so adding a few costs does not overflow, and a
  // sum with one unreachable part is still too dear to win.
  relative(up.cost + along.cost, false, up.way, along.way, at.column);
  // From row 4, column 70 to row 6, column 0, a "\r" and two "\n" cost 3 bytes. The return also
  // makes "\n" usable, since the column is 0 whether or not the terminal adds a return of its own.
  if (!w.codes.carriageReturn.empty()) {
    int cr = static_cast<int>(w.codes.carriageReturn.size());
    Step down = verticalStep(w, at.row, row, true);
    Step fromStart = horizontalStep(w, cells, pen, penKnown, 0, column);
    relative(cr + down.cost + fromStart.cost, true, down.way, fromStart.way, 0);
  }
  return best;
}

namespace {

// Follows verticalStep case by case, so that the bytes sent are the ones priced; Way::none adds
// nothing.
void appendVertical(TerminalWriter& w, Way way, int from, int to) {
  int rows = to - from;
  const TerminalCodes& c = w.codes;
  FilledCodes& f = w.filled;
  if (way == Way::by) {
    w.bytes += rows > 0 ? filledCode(f.downBy, c.downBy, rows) : filledCode(f.upBy, c.upBy, -rows);
  } else if (way == Way::steps) {
    for (int k = 0; k < std::abs(rows); ++k) w.bytes += rows > 0 ? c.down : c.up;
  } else if (way == Way::to) {
    w.bytes += filledCode(f.toRow, c.toRow, to);
  }
}

void appendHorizontal(TerminalWriter& w, Way way, const TerminalCell* cells, int from, int to) {
  int columns = to - from;
  const TerminalCodes& c = w.codes;
  FilledCodes& f = w.filled;
  if (way == Way::by) {
    w.bytes += columns > 0 ? filledCode(f.rightBy, c.rightBy, columns)
                           : filledCode(f.leftBy, c.leftBy, -columns);
  } else if (way == Way::steps) {
    for (int k = 0; k < std::abs(columns); ++k) w.bytes += columns > 0 ? c.right : c.backspace;
  } else if (way == Way::to) {
    w.bytes += filledCode(f.toColumn, c.toColumn, to);
  } else if (way == Way::overwrite) {
    for (int column = from; column < to; ++column) {
      // `cells` is not null here: overwriteCost gives unreachable for a null row, so this way is
      // not planned then.
      const TerminalCell& cell = cells[column - w.areaColumn];
      w.bytes.append(cell.bytes.data(), cell.size);
    }
  }
}

}  // namespace

void applyMove(TerminalWriter& w, const Move& move, int row, int column,
               const TerminalCell* cells) {
  if (move.absolute) {
    w.bytes += move.home ? w.codes.home : cursorMoveCode(w, row, column);
  } else {
    // The one relative plan for a wrapped cursor targets the next row, so counting from there
    // leaves no rows to move.
    int fromRow = w.wrapped ? w.row + 1 : w.row;
    if (move.carriageReturn) w.bytes += w.codes.carriageReturn;
    appendVertical(w, move.vertical, fromRow, row);
    appendHorizontal(w, move.horizontal, cells, move.fromColumn, column);
  }
  w.row = row;
  w.column = column;
  w.wrapped = false;
}

void moveCursor(TerminalWriter& w, int row, int column) {
  int areaRow = row - w.areaRow;
  const TerminalCell* cells = nullptr;
  if (areaRow >= 0 && areaRow < w.areaRows && !w.shown.empty()) {
    cells = &w.shown[static_cast<std::size_t>(areaRow * w.areaColumns)];
  }
  // No character is promised next, so a wrapped cursor gets an absolute move.
  Move move = planMove(w, placeOf(w), w.look, w.lookKnown, row, column, cells, false);
  applyMove(w, move, row, column, cells);
}

void advanceCursor(TerminalWriter& w, int count) {
  w.column += count;
  if (w.column < w.columns) return;
  // With 80 columns, two characters from column 78 bring the column to 80 and end up here. The
  // terminal's last row has no next row to wrap to, so there the place becomes unknown.
  if (w.codes.autoMargins && w.row < w.rows - 1) {
    w.wrapped = true;
  } else {
    w.row = w.column = -1;
  }
}

int lastCellCost(const TerminalWriter& w, const TerminalCell& cell) {
  const TerminalCodes& c = w.codes;
  bool marginSwitch = c.autoMargins && !c.marginsOff.empty() && !c.marginsOn.empty();
  // A cost of 0 means the cell is left out: the margins are automatic, cannot be switched off and
  // on, and lazyWrap is not set.
  if (c.autoMargins && !marginSwitch && !c.lazyWrap) return 0;
  return cell.size +
         (marginSwitch ? static_cast<int>(c.marginsOff.size() + c.marginsOn.size()) : 0);
}

// Must decide exactly as lastCellCost does, or the bytes sent would differ from the cost planned.
// When the cell is left out, the recorded place stays as it was.
void writeLastCell(TerminalWriter& w, const TerminalCell& cell) {
  const TerminalCodes& c = w.codes;
  bool marginSwitch = c.autoMargins && !c.marginsOff.empty() && !c.marginsOn.empty();
  if (c.autoMargins && !marginSwitch && !c.lazyWrap) return;
  if (marginSwitch) w.bytes += c.marginsOff;
  w.bytes.append(cell.bytes.data(), cell.size);
  if (marginSwitch) w.bytes += c.marginsOn;
  // The place after the last column is not relied on, so the next move is an absolute one.
  w.row = w.column = -1;
}

}  // namespace kez
