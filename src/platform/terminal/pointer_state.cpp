#include "platform/terminal/pointer_state.h"

#include <algorithm>

#include "game_state.h"

namespace kez {

// The button bit of a report's button number (0 left, 1 middle, 2 right).
static int buttonBit(int button) {
  if (button == 0) return leftButtonBit;
  if (button == 1) return middleButtonBit;
  if (button == 2) return rightButtonBit;
  return 0;
}

// The buttons held after a report.
static int heldAfter(int held, const MouseReport& report) {
  int bit = buttonBit(report.button);
  if (report.release) return bit == 0 ? 0 : held & ~bit;  // X10 releases all at once
  if (report.motion) return bit == 0 ? 0 : held | bit;    // motion says what is held
  return held | bit;
}

void applyMouseReport(PointerState& pointer, const MouseReport& report, int rowOffset,
                      int columnOffset) {
  pointer.held = heldAfter(pointer.held, report);
  PointerReading now;
  now.row = std::clamp(report.row - rowOffset, 1, screenRows);
  now.column = std::clamp(report.column - columnOffset, 1, screenColumns);
  now.buttons = pointer.held;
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
