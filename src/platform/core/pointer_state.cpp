#include "platform/core/pointer_state.h"

#include <algorithm>

namespace kez {

namespace {

// The buttons the next reading shows. A click completed since the last
// reading shows its buttons where the game's latch does not hold them all
// yet, and then its release; later clicks before it is read are not kept.
// Otherwise, while the latch holds buttons (the last reading showed some),
// the buttons held now and any pressed since, or none once all are up;
// with the latch empty, every button held since the last reading.
int nextButtons(const PointerState& p) {
  if (p.clicked) return (p.clickButtons & ~p.reported) != 0 ? p.clickButtons : 0;
  if (p.reported != 0) return p.held != 0 ? p.held | p.pressed : 0;
  return p.pressed;
}

// The buttons held now, where the pointer is: a release of them all
// completes a click.
void trackButtons(PointerState& p, int held) {
  p.pressed |= held;
  if (p.held != 0 && held == 0 && !p.clicked) {
    p.clicked = true;
    p.clickButtons = p.pressed;
    p.clickRow = p.latest.row;
    p.clickColumn = p.latest.column;
  }
  p.held = held;
  p.latest.buttons = held;
}

// A button pressed off the screen counts for nothing until it is let go.
int countedButtons(PointerState& p, int held, bool away) {
  if (away) p.ignored |= held & ~p.held & ~p.ignored;
  p.ignored &= held;
  return held & ~p.ignored;
}

}  // namespace

void trackPointer(PointerState& p, int row, int column, int held, bool motion) {
  if (motion) p.parked = false;
  p.away = false;
  if (!p.parked) {
    p.latest.row = std::clamp(row, 1, screenRows);
    p.latest.column = std::clamp(column, 1, screenColumns);
  }
  trackButtons(p, countedButtons(p, held, false));
}

void trackPointerAway(PointerState& p, int held) {
  p.away = true;
  p.parked = false;
  trackButtons(p, countedButtons(p, held, true));
}

PointerReading nextPointerReading(PointerState& p) {
  PointerReading r = p.latest;
  r.buttons = nextButtons(p);
  if (p.clicked) {
    r.row = p.clickRow;  // the click's readings, at the cell where it was made
    r.column = p.clickColumn;
    if (r.buttons == 0) p.clicked = false;  // read whole: what is held now counts anew
  }
  if (!p.clicked) p.pressed = p.held;
  p.reported = r.buttons;
  return r;
}

bool pointerNews(const PointerState& p) { return nextButtons(p) != p.reported; }

void placePointer(PointerState& p, int row, int column) {
  p.latest.row = std::clamp(row, 1, screenRows);
  p.latest.column = std::clamp(column, 1, screenColumns);
  p.parked = true;
}

void forgetClicks(PointerState& p) {
  p.pressed = p.held;
  p.clicked = false;
}

void resetPointerState(PointerState& p) {
  p.held = 0;
  p.pressed = 0;
  p.reported = 0;
  p.clicked = false;
  p.latest.buttons = 0;
}

}  // namespace kez
