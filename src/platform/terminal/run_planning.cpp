#include "platform/terminal/run_planning.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/terminal/code_costs.h"
#include "platform/terminal/cursor_moves.h"
#include "platform/terminal/look_codes.h"
#include "platform/terminal/repeats.h"

namespace kez {

bool erasable(const TerminalWriter& w, const TerminalCell& cell) {
  return cell.blank && (w.codes.backColourErase || cell.look.background < 0);
}

namespace {

int nextDifference(const TerminalCell* wanted, const TerminalCell* shown, int from, int end) {
  while (from < end && wanted[from] == shown[from]) ++from;
  return from;
}

// Cells of a run written from a column, plainly or repeated, as planned:
// what it costs and where it leaves the cursor.
struct RunWriting {
  int cost = unreachable;
  int written = 0;  // before the terminal's last cell, which comes on its own
  bool lastCell = false;
  bool repeat = false;
  int repeated = 0;  // shown by the repeat; the rest written plainly
  Place after;
};

RunWriting planWriting(TerminalWriter& w, int row, int column, const TerminalCell& cell, int count,
                       bool repeat) {
  RunWriting plan;
  plan.lastCell = row == w.rows - 1 && column + count == w.columns;
  plan.written = plan.lastCell ? count - 1 : count;
  plan.repeat = repeat;
  int tail = plan.lastCell ? lastCellCost(w, cell) : 0;
  if (!repeat) {
    plan.cost = plan.written * cell.size + tail;
  } else {
    plan.repeated = cellsRepeated(w, cell, column, plan.written);
    if (plan.repeated >= 2) {
      plan.cost = cell.size + costOf(repeatAfter(w, plan.repeated)) +
                  (plan.written - plan.repeated) * cell.size + tail;
    }
  }
  plan.after = {row, column + plan.written, false};
  if (plan.after.column >= w.columns) plan.after = {w.codes.autoMargins ? row : -1, -1, true};
  if (plan.lastCell) plan.after = Place{};
  return plan;
}

void writeAsPlanned(TerminalWriter& w, const TerminalCell& cell, const RunWriting& plan) {
  int plain = plan.written;
  if (plan.repeat) {
    w.bytes.append(cell.bytes.data(), cell.size);
    w.bytes += repeatAfter(w, plan.repeated);
    plain -= plan.repeated;
  }
  for (int k = 0; k < plain; ++k) w.bytes.append(cell.bytes.data(), cell.size);
  if (plan.written > 0) advanceCursor(w, plan.written);
  if (plan.lastCell) writeLastCell(w, cell);
}

enum class Fill : std::uint8_t { write, erase, eraseLine };

// Writes the run of cells alike from the area's column `first` of a row
// (at least the first of them differs from what is shown); returns the
// column after the last cell it made right.
int writeRun(TerminalWriter& w, int areaRow, const TerminalCell* wanted, int first) {
  const int width = w.areaColumns;
  TerminalCell* shown = &w.shown[static_cast<std::size_t>(areaRow * width)];
  const TerminalCell& cell = wanted[first];
  const int row = w.areaRow + areaRow;
  const int column = w.areaColumn + first;
  int alikeEnd = first + 1;
  while (alikeEnd < width && wanted[alikeEnd] == cell) ++alikeEnd;
  int end = alikeEnd;
  while (end - 1 > first && shown[end - 1] == wanted[end - 1]) --end;
  int count = end - first;
  TerminalLook look = lookFor(w, cell);
  int next = nextDifference(wanted, shown, end, width);
  // A repeat can go on over the cells alike that are right already, up
  // to the next that is not, at little more cost and no move.
  int through = std::min(alikeEnd, next) - first;

  // Each way of filling the run: what it costs, and what the next move
  // from where it leaves the cursor costs.
  Fill best = Fill::write;
  RunWriting writing;
  int bestCost = unreachable;
  // The ways leave the cursor in two or three places; each place's move
  // on is planned once.
  std::array<std::pair<Place, int>, 4> planned{};
  std::size_t plannedCount = 0;
  auto onwards = [&](Place after) {
    if (next >= width) return 0;
    for (std::size_t k = 0; k < plannedCount; ++k) {
      const Place& p = planned[k].first;
      if (p.row == after.row && p.column == after.column && p.wrapped == after.wrapped) {
        return planned[k].second;
      }
    }
    int cost = planMove(w, after, look, true, row, w.areaColumn + next, wanted, true).cost;
    if (plannedCount < planned.size()) planned[plannedCount++] = {after, cost};
    return cost;
  };
  auto consider = [&](Fill fill, int cost, Place after, const RunWriting& plan) {
    if (cost >= unreachable) return;
    cost += onwards(after);
    if (cost >= bestCost) return;
    bestCost = cost;
    best = fill;
    writing = plan;
  };
  auto considerWriting = [&](int cells, bool repeat) {
    RunWriting plan = planWriting(w, row, column, cell, cells, repeat);
    consider(Fill::write, plan.cost, plan.after, plan);
  };
  considerWriting(count, false);
  considerWriting(count, true);
  if (through > count) considerWriting(through, true);
  if (erasable(w, cell)) {
    Place stays{row, column, false};
    consider(Fill::erase, costOf(filledCode(w.filled.erase, w.codes.eraseCharacters, count)), stays,
             RunWriting{});
    if (alikeEnd == width && w.areaColumn + width == w.columns) {
      consider(Fill::eraseLine, costOf(w.codes.eraseLine), stays, RunWriting{});
    }
  }

  Move move =
      planMove(w, placeOf(w), w.look, w.lookKnown, row, column, wanted, best == Fill::write);
  applyMove(w, move, row, column, wanted);
  setLook(w, look);
  int made = end;
  if (best == Fill::write) {
    writeAsPlanned(w, cell, writing);
    made = std::max(end, first + writing.written + (writing.lastCell ? 1 : 0));
  } else if (best == Fill::erase) {
    w.bytes += filledCode(w.filled.erase, w.codes.eraseCharacters, count);
  } else {
    w.bytes += w.codes.eraseLine;
    made = width;
  }
  std::fill(shown + first, shown + made, cell);
  return made;
}

}  // namespace

void showRow(TerminalWriter& w, int areaRow, const TerminalCell* wanted) {
  const TerminalCell* shown = &w.shown[static_cast<std::size_t>(areaRow * w.areaColumns)];
  int column = nextDifference(wanted, shown, 0, w.areaColumns);
  while (column < w.areaColumns) {
    column = writeRun(w, areaRow, wanted, column);
    column = nextDifference(wanted, shown, column, w.areaColumns);
  }
}

}  // namespace kez
