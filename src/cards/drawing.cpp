#include "cards/drawing.h"

#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "cards/model/sorting.h"
#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/hands_view.h"
#include "screen/status.h"
#include "screen/table.h"

namespace kez {

namespace {

constexpr int markerRow = 7;      // Player 3's turn marker stands in the
constexpr int markerColumn = 40;  // row of the "Reshuffling deck..." message
constexpr int markerCharacter = 207;

// Player 1's draw: the card shown in the message area, a pause, and the hand
// repainted with the card in its sorted place. The sorting uses the work row
// as scratch, so it is put back: a computer player's turn may be under way.
void drawForHuman(GameState& g) {
  g.cardRow = 20;
  g.cardColumn = 71;
  addToHand(g, 1, takeStockTop(g));
  decodeCard(g, g.hands[1][g.handCount1]);
  clearMessageRow(g, 22);
  writeAt(g, 22, 3, "Here is the card you have drawn   ----->");
  g.handLabel = no;
  drawCardFace(g);
  pause(g, g.pauseSeconds);
  HandRow savedRow = g.hands[0];
  int savedCount = g.workCount;
  sortAndShowHands(g);
  g.hands[0] = savedRow;
  g.workCount = savedCount;
  repaintHumanHand(g, g.handCount1, 1);
}

// Takes the first occurrence of the card out of the stock, closing the gap.
void removeFromStock(GameState& g, CardId card) {
  for (int i = 1; i <= g.stockCount; ++i) {
    if (g.stock[i] != card) continue;
    for (int j = i; j < g.stockCount; ++j) g.stock[j] = g.stock[j + 1];
    g.stock[g.stockCount] = 0;
    --g.stockCount;
    return;
  }
}

// Blanks both piles, zeroes their counts and shows "Reshuffling deck...".
void showReshuffling(GameState& g) {
  setColor(g, palette::blue, palette::blue);
  for (int row = 8; row <= 12; ++row) writeAt(g, row, 31, blanks(g, 19));
  setColor(g, palette::lightCyan, palette::blue);
  writeAt(g, 10, 26, " 0");
  writeAt(g, 10, 54, " 0");
  setNormalColor(g);
  writeAt(g, 7, 31, "Reshuffling deck...");
}

// A computer player's own draw emptied the stock: its hand lives in the work
// row, so its row is brought up to date and its area shows the new count.
void storeWorkRowForCurrentPlayer(GameState& g) {
  int player = g.currentPlayer;
  for (int i = 1; i <= g.workCount && i <= handCapacity; ++i) g.hands[player][i] = g.hands[0][i];
  handCountOf(g, player) = g.workCount;
  sortAndShowHands(g);
  drawPlayerArea(g);
}

// The new stock: a fresh shuffle less the top of the discard pile, which
// stays as the pile's only card, and less every card held.
void refillStock(GameState& g) {
  CardId top = g.discardPile[g.discardCount];
  for (int i = 1; i <= g.discardCount; ++i) g.discardPile[i] = 0;
  g.discardCount = 1;
  shuffleStock(g);
  removeFromStock(g, top);
  g.discardPile[1] = top;
  for (int player = 1; player <= 4; ++player) {
    int count = handCountOf(g, player);
    for (int i = 1; i <= count && i <= handCapacity; ++i) removeFromStock(g, g.hands[player][i]);
  }
}

}  // namespace

void drawCard(GameState& g) {
  if (g.currentPlayer == 1) {
    if (g.handCount1 >= handCapacity) return;
    drawForHuman(g);
  } else {
    if (g.workCount >= handCapacity) return;
    // The turn adds the drawn card to the player's count itself. A rebuild
    // has counted it already, so the count goes back to what it was, while
    // the count the rebuild showed stays equal to the cards held.
    int countBefore = handCountOf(g, g.currentPlayer);
    addToHand(g, 0, takeStockTop(g));
    sortWorkRow(g);
    if (g.stockCount == 0) {
      rebuildStock(g);
      if (g.currentPlayer >= 2 && g.currentPlayer <= 4)
        handCountOf(g, g.currentPlayer) = countBefore;
    }
    return;
  }
  if (g.stockCount == 0) rebuildStock(g);
}

void rebuildStock(GameState& g) {
  bool markerShown = cellCharacter(g, markerRow, markerColumn) == markerCharacter;
  showReshuffling(g);
  HandRow savedRow = g.hands[0];
  int savedCount = g.workCount;
  bool computersOwnDraw = g.currentPlayer >= 2 && g.currentPlayer <= 4;
  if (computersOwnDraw) {
    storeWorkRowForCurrentPlayer(g);
  } else {
    sortAndShowHands(g);
  }
  refillStock(g);
  g.hands[0] = savedRow;
  g.workCount = savedCount;
  setColor(g, palette::blue, palette::blue);
  writeAt(g, 7, 31, blanks(g, 19));
  setNormalColor(g);
  drawStatus(g);
  if (markerShown) {
    setColor(g, blinking(palette::lightRed), palette::blue);
    writeAt(g, markerRow, markerColumn, cp437(markerCharacter));
    setNormalColor(g);
  }
}

}  // namespace kez
