#include "screen/boss_screen.h"

#include "mouse/mouse.h"
#include "screen/console.h"

namespace kez {

// One poll of the mouse, then of the keyboard: "|" for a completed click,
// the key read otherwise, "" when nothing happened.
static std::string pollKeyOrClick(GameState& g) {
  if (g.mouseActive != no) {
    presentScreen(g);
    readMouse(g);
    if (g.mouseButton != 0) return "|";
  }
  return readKey(g);
}

// Waits until a key is pressed or a click completes; the key is used up.
static void waitForAnyKeyOrClick(GameState& g) {
  while (pollKeyOrClick(g).empty()) {
  }
}

void showBossScreen(GameState& g, int foreground, int background, ScreenSnapshot& snapshot) {
  if (g.mouseActive != no) hidePointer(g);
  saveScreen(g, snapshot);
  setColor(g, palette::lightGrey, palette::black);
  clearScreen(g);
  writeAt(g, 1, 1, "A:\\>");
  setColor(g, blinking(palette::lightGrey), palette::black);
  writeAt(g, 1, 5, "_");
  setColor(g, palette::lightGrey, palette::black);
  waitForAnyKeyOrClick(g);
  setColor(g, foreground, background);
  restoreScreen(g, snapshot);
}

// The key that ends the wait stays in lastKey, "|" for a click. The boss
// screen comes back in white on blue, the colours of every screen that waits here.
void waitForKeyOrClick(GameState& g, ScreenSnapshot& bossScreenSnapshot) {
  do {
    g.lastKey = pollKeyOrClick(g);
    if (g.lastKey == "x" || g.lastKey == "X") {
      showBossScreen(g, normalForeground, normalBackground, bossScreenSnapshot);
      g.lastKey.clear();
    }
  } while (g.lastKey.empty());
}

}  // namespace kez
