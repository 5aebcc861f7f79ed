#include "flow/cut.h"

#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/table.h"
#include "screen/table_layout.h"

namespace kez {

namespace {

// Where a player's cut card is shown: Player 1's at the first card of the
// hand, the others' over their face-down card.
CellPlace cutPlace(int player) {
  if (player == 1) return {humanHandRow, humanCardColumn(1)};
  return computerArea(player).card;
}

// Players first to 4 cut a card each, shown face up at their places.
void cuttingPass(GameState& g, PerPlayer& cutFace, int first) {
  for (int player = first; player <= 4; ++player) {
    // Only a long run of ties could empty the stock; all 108 are shuffled
    // again and the pass goes on.
    if (g.stockCount < 1) shuffleStock(g);
    decodeCard(g, takeStockTop(g));
    cutFace[player] = g.decodedFace;
    CellPlace place = cutPlace(player);
    g.cardRow = place.row;
    g.cardColumn = place.column;
    g.handLabel = no;
    drawCardFace(g);
    setNormalColor(g);
  }
}

// The highest number card cut; a 0 counts, action and wild cards never do.
int highestNumber(const PerPlayer& cutFace) {
  int highest = 0;
  for (int player = 1; player <= 4; ++player) {
    if (cutFace[player] < 10 && cutFace[player] > highest) highest = cutFace[player];
  }
  return highest;
}

}  // namespace

void cutForDealer(GameState& g) {
  PerPlayer cutFace{};
  int first = 1;
  for (;;) {
    cuttingPass(g, cutFace, first);
    int highest = highestNumber(cutFace);
    int tied = 0;
    int firstTied = 0;
    for (int player = 4; player >= 1; --player) {
      if (cutFace[player] != highest) continue;
      ++tied;
      firstTied = player;
    }
    if (tied < 2) {
      if (tied == 1) g.dealer = firstTied;
      return;
    }
    first = firstTied;
  }
}

void chooseFirstDealer(GameState& g) {
  setNormalColor(g);
  writeAt(g, 20, 3, "Drawing cards for deal...");
  pause(g, 1);
  shuffleStock(g);
  g.workCount = 0;
  g.handCount1 = g.handCount2 = g.handCount3 = g.handCount4 = 0;
  cutForDealer(g);
  g.handCount1 = g.handCount2 = g.handCount3 = g.handCount4 = 0;
  setNormalColor(g);
  writeAt(g, 22, 3, "Dealer is Player " + std::to_string(g.dealer) + "...");
  pause(g, g.pauseSeconds);
  clearMessageArea(g);
}

}  // namespace kez
