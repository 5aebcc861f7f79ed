/*
 * Draws the complete table from the state, pointing g.currentPlayer at Players 2 to 4 in turn for
 * drawPlayerArea, then puts back the two fields it borrowed.
 */
#include "support/whole_table.h"

#include "screen/console.h"
#include "screen/hands_view.h"
#include "screen/status.h"
#include "screen/table.h"

namespace kez::test {

void drawWholeTable(GameState& g) {
  const int current = g.currentPlayer;
  const int redraw = g.redrawHumanHand;
  drawTable(g, normalForeground, normalBackground);
  drawStatus(g);
  g.redrawHumanHand = yes;
  sortAndShowHands(g);
  for (int player = 2; player <= 4; ++player) {
    g.currentPlayer = player;
    drawPlayerArea(g);
  }
  g.currentPlayer = current;
  g.redrawHumanHand = redraw;
}

}  // namespace kez::test
