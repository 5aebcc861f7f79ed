#include "platform/core/frame.h"

#include <cstddef>

namespace kez {

namespace {

constexpr std::uint8_t blinkBit = 0x80;

}  // namespace

bool anyCellBlinks(const ScreenSnapshot& cells) {
  for (std::size_t at = 1; at < cells.size(); at += 2) {
    if ((cells[at] & blinkBit) != 0) return true;
  }
  return false;
}

ScreenSnapshot composeFrame(const ScreenSnapshot& cells, const PointerCell& pointer,
                            bool blinkShown) {
  ScreenSnapshot frame = cells;
  if (!blinkShown) {
    for (std::size_t at = 0; at < frame.size(); at += 2) {
      if ((frame[at + 1] & blinkBit) != 0) frame[at] = ' ';
    }
  }
  bool onScreen = pointer.row >= 1 && pointer.row <= screenRows && pointer.column >= 1 &&
                  pointer.column <= screenColumns;
  if (pointer.shown && onScreen) showPointerCell(frame, pointer.row, pointer.column);
  return frame;
}

CellSet allCells() {
  CellSet set;
  for (auto& row : set.rows) row.set();
  return set;
}

bool contains(const CellSet& set, int row, int column) {
  return set.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

bool isEmpty(const CellSet& set) {
  for (const auto& row : set.rows) {
    if (row.any()) return false;
  }
  return true;
}

CellSet changedCells(const ScreenSnapshot& before, const ScreenSnapshot& after) {
  CellSet set;
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      std::size_t at = cellIndex(row, column);
      if (before[at] != after[at] || before[at + 1] != after[at + 1]) {
        set.rows[static_cast<std::size_t>(row - 1)].set(static_cast<std::size_t>(column - 1));
      }
    }
  }
  return set;
}

}  // namespace kez
