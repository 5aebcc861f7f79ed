#include "screen/hands_view.h"

#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "cards/model/sorting.h"
#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/table_layout.h"

namespace kez {

namespace {

// Player 1's count beside the hand. The card faces write it too, but an empty
// hand has no face to write it, so the hand routines write it themselves.
void showHumanCount(GameState& g) {
  setColor(g, palette::lightCyan, palette::blue);
  writeAt(g, humanCount.row, humanCount.column, formatCount(g.handCount1));
}

// Decodes and draws places 1 to count of a hand row as Player 1's hand,
// left to right so that each card covers the right part of the one before.
void drawHumanCards(GameState& g, int count, int row) {
  int remembered = g.currentPlayer;
  g.currentPlayer = 1;
  for (int k = 1; k <= count && k <= handCapacity; ++k) {
    decodeCard(g, g.hands[row][k]);
    g.handPosition = k;
    drawPlayerArea(g);
  }
  g.currentPlayer = remembered;
  showHumanCount(g);
  setNormalColor(g);
}

}  // namespace

void drawPlayerArea(GameState& g) {
  if (g.currentPlayer >= 2 && g.currentPlayer <= 4) {
    ComputerArea area = computerArea(g.currentPlayer);
    int count = handCountOf(g, g.currentPlayer);
    if (count < 1) {
      eraseCard(g, area.card.row, area.card.column);
    } else {
      drawCardBack(g, area.card.row, area.card.column);
    }
    setColor(g, palette::lightCyan, palette::blue);
    writeAt(g, area.count.row, area.count.column, formatCount(count));
  } else if (g.currentPlayer == 1) {
    g.cardRow = humanHandRow;
    g.cardColumn = humanCardColumn(g.handPosition);
    g.handLabel = yes;
    drawCardFace(g);
    g.handLabel = no;
  }
  setNormalColor(g);
}

void sortAndShowHands(GameState& g) {
  for (int player = 1; player <= 4; ++player) {
    int count = handCountOf(g, player);
    g.hands[0] = g.hands[player];
    g.workCount = count;
    sortWorkRow(g);
    g.hands[player] = g.hands[0];
  }
  if (g.redrawHumanHand == no) return;
  for (int row = humanLabelRow; row < humanHandRow + cardHeight; ++row)
    writeAt(g, row, 2, blanks(g, 77));
  drawHumanCards(g, g.handCount1, 1);
}

void repaintHumanHand(GameState& g, int count, int row) {
  for (int r = humanLabelRow; r < humanHandRow + cardHeight; ++r) writeAt(g, r, 1, g.blankLine);
  if (row < 0 || row > 4) return;
  drawHumanCards(g, count, row);
}

}  // namespace kez
