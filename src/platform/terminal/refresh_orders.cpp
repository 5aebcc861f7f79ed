#include "platform/terminal/refresh_orders.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/run_planning.h"

namespace kez {

namespace {

// The cells of a look, sent together: those in the look, and the blanks
// of its background; or blanks alone of a background no look has.
struct LookGroup {
  TerminalLook look;
  bool blanksOnly = false;
};

bool inGroup(const TerminalCell& cell, const LookGroup& group) {
  if (cell.blank) return !group.look.reverse && cell.look.background == group.look.background;
  return !group.blanksOnly && cell.look == group.look;
}

// The groups of the cells that differ, and each cell's (-1 for one that
// is right already), in the order their cells first come, the one the
// look set now writes first.
struct Grouping {
  std::vector<LookGroup> groups;
  std::vector<std::int16_t> groupOf;
};

Grouping groupsOfChanges(const TerminalWriter& w, const TerminalCell* wanted, int firstRow,
                         int endRow) {
  Grouping g;
  g.groupOf.assign(static_cast<std::size_t>(w.areaRows * w.areaColumns), -1);
  auto from = static_cast<std::size_t>(firstRow * w.areaColumns);
  auto cells = static_cast<std::size_t>(endRow * w.areaColumns);
  auto find = [&g](const TerminalCell& cell, int guess) {
    if (guess >= 0 && inGroup(cell, g.groups[static_cast<std::size_t>(guess)])) return guess;
    for (std::size_t k = 0; k < g.groups.size(); ++k) {
      if (inGroup(cell, g.groups[k])) return static_cast<int>(k);
    }
    return -1;
  };
  // Looks first, so that blanks join the look of their background.
  for (bool blanks : {false, true}) {
    int last = -1;
    for (std::size_t i = from; i < cells; ++i) {
      const TerminalCell& cell = wanted[i];
      if (cell.blank != blanks || cell == w.shown[i]) continue;
      int group = find(cell, last);
      if (group < 0) {
        g.groups.push_back({cell.look, blanks});
        group = static_cast<int>(g.groups.size()) - 1;
      }
      g.groupOf[i] = static_cast<std::int16_t>(group);
      last = group;
    }
  }
  return g;
}

// A look at a time: the cells of each group row by row, then the next
// group's, the cells of the others left as they are for now. The group
// the look set now writes goes first.
void showLookByLook(TerminalWriter& w, const TerminalCell* wanted, const Grouping& g, int firstRow,
                    int endRow) {
  std::vector<int> order(g.groups.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  if (w.lookKnown) {
    std::stable_partition(order.begin(), order.end(), [&](int k) {
      const LookGroup& group = g.groups[static_cast<std::size_t>(k)];
      return group.blanksOnly ? group.look.background == w.look.background && !w.look.reverse
                              : group.look == w.look;
    });
  }
  const int width = w.areaColumns;
  std::vector<TerminalCell> partial(static_cast<std::size_t>(width));
  for (int group : order) {
    for (int row = firstRow; row < endRow; ++row) {
      const std::int16_t* rowGroups = &g.groupOf[static_cast<std::size_t>(row * width)];
      if (std::find(rowGroups, rowGroups + width, group) == rowGroups + width) continue;
      const TerminalCell* rowShown = &w.shown[static_cast<std::size_t>(row * width)];
      for (int column = 0; column < width; ++column) {
        partial[static_cast<std::size_t>(column)] =
            rowGroups[column] == group ? wanted[row * width + column] : rowShown[column];
      }
      showRow(w, row, partial.data());
    }
  }
}

// What the writer's bytes and the terminal are after some of them: kept
// to try another order and come back.
struct WriterState {
  std::size_t bytes = 0;
  bool lookKnown = false;
  TerminalLook look;
  int row = -1;
  int column = -1;
  bool wrapped = false;
  std::vector<TerminalCell> shown;
};

WriterState stateOf(const TerminalWriter& w) {
  return {w.bytes.size(), w.lookKnown, w.look, w.row, w.column, w.wrapped, w.shown};
}

void restore(TerminalWriter& w, WriterState&& state) {
  w.lookKnown = state.lookKnown;
  w.look = state.look;
  w.row = state.row;
  w.column = state.column;
  w.wrapped = state.wrapped;
  w.shown = std::move(state.shown);
}

}  // namespace

void showArea(TerminalWriter& w, const TerminalCell* wanted, CellOrder order, int firstRow,
              int endRow) {
  if (endRow < 0) endRow = w.areaRows;
  Grouping g = groupsOfChanges(w, wanted, firstRow, endRow);
  if (g.groups.empty()) return;
  auto byRows = [&] {
    for (int row = firstRow; row < endRow; ++row) showRow(w, row, wanted + row * w.areaColumns);
  };
  if (order == CellOrder::lookByLook) {
    showLookByLook(w, wanted, g, firstRow, endRow);
    return;
  }
  if (order == CellOrder::rowByRow || g.groups.size() == 1) {
    byRows();
    return;
  }
  // Row by row first, kept aside; then a look at a time from the same
  // start, and the shorter of the two stands.
  WriterState before = stateOf(w);
  std::size_t start = before.bytes;
  byRows();
  std::string rowBytes = w.bytes.substr(start);
  WriterState afterRows{w.bytes.size(), w.lookKnown,       w.look, w.row, w.column,
                        w.wrapped,      std::move(w.shown)};
  w.bytes.resize(start);
  restore(w, std::move(before));
  showLookByLook(w, wanted, g, firstRow, endRow);
  if (w.bytes.size() - start <= rowBytes.size()) return;
  w.bytes.resize(start);
  w.bytes += rowBytes;
  restore(w, std::move(afterRows));
}

}  // namespace kez
