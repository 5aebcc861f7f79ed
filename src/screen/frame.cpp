/*
 * Builds a full-width box from CP437 double-line characters with the console's positioned writes.
 */
#include "screen/frame.h"

#include "screen/console.h"

namespace kez {

void drawDoubleFrame(GameState& g, int topRow, int bottomRow) {
  writeRepeatedAt(g, topRow, 2, 205, 78);
  writeRepeatedAt(g, bottomRow, 2, 205, 78);
  // Adjacent rows leave nothing to draw between the corners.
  for (int row = topRow + 1; row < bottomRow; ++row) {
    writeAt(g, row, 1, cp437(186));
    writeAt(g, row, 80, cp437(186));
  }
  writeAt(g, topRow, 1, cp437(201));
  writeAt(g, topRow, 80, cp437(187));
  writeAt(g, bottomRow, 1, cp437(200));
  writeAt(g, bottomRow, 80, cp437(188));
}

}  // namespace kez
