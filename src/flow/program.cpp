#include "flow/program.h"

#include "screen/console.h"

namespace kez {

// Until the whole game is assembled the program shows its first words and
// ends on the first key.
void programStart(GameState& g) {
  setColor(g, 15, 1);
  clearScreen(g);
  writeAt(g, 1, 1, "Just a moment...");
  while (readKey(g).empty()) {
  }
}

}  // namespace kez
