#include "cards/penalty_draw.h"

#include "cards/drawing.h"
#include "cards/rules.h"
#include "screen/console.h"
#include "screen/table.h"

namespace kez {

// Player 1 draws up to two cards; a draw that finds 18 or more cards in the
// hand is skipped without a word.
void penaltyDraw(GameState& g) {
  clearMessageRow(g, 20);
  writeAt(g, 20, 3, g.playerName + " must draw two cards for failure to declare Kez...");
  for (int draw = 1; draw <= 2; ++draw) {
    if (!belowDrawLimit(g.handCount1)) continue;
    setNormalColor(g);
    writeAt(g, 21, 3, "Current draw card is " + std::to_string(draw) + " of 2");
    drawCard(g);
  }
  setNormalColor(g);
  writeAt(g, 24, 3, g.playerName + "'s penalty draw is complete...");
  pause(g, g.pauseSeconds);
  g.redrawHumanHand = no;
}

}  // namespace kez
