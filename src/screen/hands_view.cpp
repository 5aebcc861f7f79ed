#include "screen/hands_view.h"

#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "cards/model/sorting.h"
#include "screen/card_glyph.h"
#include "screen/console.h"

namespace kez {

namespace {

struct AreaPlace {
  int cardRow, cardColumn, countRow, countColumn;
};

// Where a computer player's face-down card and count stand.
AreaPlace computerArea(int player) {
  switch (player) {
    case 2:
      return {6, 2, 5, 6};
    case 3:
      return {2, 36, 1, 40};
    default:
      return {6, 71, 5, 75};
  }
}

// Player 1's count at (16, 79). The card faces write it too, but an empty
// hand has no face to write it, so the hand routines write it themselves.
void showHumanCount(GameState& g) {
  setColor(g, palette::lightCyan, palette::blue);
  writeAt(g, 16, 79, formatCount(g.handCount1));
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
    AreaPlace place = computerArea(g.currentPlayer);
    int count = handCountOf(g, g.currentPlayer);
    if (count < 1) {
      eraseCard(g, place.cardRow, place.cardColumn);
    } else {
      drawCardBack(g, place.cardRow, place.cardColumn);
    }
    setColor(g, palette::lightCyan, palette::blue);
    writeAt(g, place.countRow, place.countColumn, formatCount(count));
  } else if (g.currentPlayer == 1) {
    g.cardRow = 14;
    g.cardColumn = 4 * g.handPosition - 2;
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
  for (int row = 13; row <= 18; ++row) writeAt(g, row, 2, blanks(g, 77));
  drawHumanCards(g, g.handCount1, 1);
}

void repaintHumanHand(GameState& g, int count, int row) {
  for (int r = 13; r <= 18; ++r) writeAt(g, r, 1, g.blankLine);
  if (row < 0 || row > 4) return;
  drawHumanCards(g, count, row);
}

}  // namespace kez
