#include "platform/core/pointer_state.h"

#include <algorithm>

namespace kez {

void trackPointer(PointerState& pointer, int row, int column, int held) {
  pointer.held = held;
  PointerReading now;
  now.row = std::clamp(row, 1, screenRows);
  now.column = std::clamp(column, 1, screenColumns);
  now.buttons = held;
  pointer.latest = now;
  if (pointer.unread.empty() && now.buttons == pointer.reported.buttons) {
    pointer.reported = now;  // a move alone: nothing for the game to miss
  } else if (!pointer.unread.empty() && now.buttons == pointer.unread.back().buttons) {
    pointer.unread.back() = now;
  } else {
    pointer.unread.push_back(now);
    if (pointer.unread.size() > unreadPointerLimit) pointer.unread.pop_front();
  }
}

PointerReading nextPointerReading(PointerState& pointer) {
  if (!pointer.unread.empty()) {
    pointer.reported = pointer.unread.front();
    pointer.unread.pop_front();
  }
  return pointer.reported;
}

void placePointer(PointerState& pointer, int row, int column) {
  row = std::clamp(row, 1, screenRows);
  column = std::clamp(column, 1, screenColumns);
  pointer.latest.row = pointer.reported.row = row;
  pointer.latest.column = pointer.reported.column = column;
}

void resetPointerState(PointerState& pointer) {
  pointer.held = 0;
  pointer.unread.clear();
  pointer.reported.buttons = 0;
  pointer.latest.buttons = 0;
}

}  // namespace kez
