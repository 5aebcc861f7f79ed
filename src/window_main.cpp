// Kez: the card game for one player against three computer players, in a
// window of its own.
#include "play_in_window.h"

int main() {
  kez::WindowPlatform window;
  return kez::playInWindow(window);
}
