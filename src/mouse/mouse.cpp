/*
 * Keeps the mouse fields of GameState in step with the platform's pointer. detectMouse must find a
 * pointer first: while mouseActive is no, the other calls leave the platform alone, and readMouse
 * only clears mouseButton.
 */
#include "mouse/mouse.h"

#include "platform/platform.h"

namespace kez {

void detectMouse(GameState& g) {
  g.mouseActive = no;
  if (g.platform == nullptr || !g.platform->pointerPresent()) return;
  g.platform->resetPointer();
  g.pointerShown = no;
  g.clickLatch = 0;
  g.mouseDriverVersion = g.platform->pointerVersion();
  g.mouseActive = yes;
}

void showPointer(GameState& g) {
  if (g.mouseActive == no || g.pointerShown != no) return;
  g.platform->setPointerShown(true);
  g.pointerShown = yes;
}

void hidePointer(GameState& g) {
  if (g.mouseActive == no || g.pointerShown == no) return;
  g.platform->movePointer(pointerParkRow, pointerParkColumn);
  g.platform->setPointerShown(false);
  g.pointerShown = no;
}

// The button code of a click from the bits held: middle, or left and right
// together, count as 3.
static int clickCode(int bits) {
  if ((bits & middleButtonBit) != 0) return 3;
  if ((bits & leftButtonBit) != 0 && (bits & rightButtonBit) != 0) return 3;
  if ((bits & leftButtonBit) != 0) return 1;
  if ((bits & rightButtonBit) != 0) return 2;
  return 0;
}

void readMouse(GameState& g) {
  // Cleared on every reading, so a click is reported once, by the reading that first finds all
  // buttons released.
  g.mouseButton = 0;
  if (g.mouseActive == no) return;
  PointerReading reading = g.platform->readPointer();
  g.mouseRow = reading.row;
  g.mouseColumn = reading.column;
  if (reading.buttons != 0) {
    // Left down, then both, then right alone gathers both bits; the next reading with nothing held
    // turns them into code 3.
    g.clickLatch |= reading.buttons;  // a chord counts whichever button goes up first
  } else if (g.clickLatch != 0) {
    g.mouseButton = clickCode(g.clickLatch);
    g.clickLatch = 0;
  }
}

void resetMouse(GameState& g) {
  if (g.mouseActive == no) return;
  g.platform->resetPointer();
  g.pointerShown = no;
  g.clickLatch = 0;
}

}  // namespace kez
