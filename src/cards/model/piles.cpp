/*
 * Moves cards between 1-based arrays in the game state, each paired with a count that is also the
 * index of its last card. Adding raises the count before storing, and taking the stock's top
 * lowers it after reading. A taking or adding call whose count, row or position is out of range
 * returns without changing anything. The hand operations change their count through the reference
 * that handCountOf returns.
 */
#include "cards/model/piles.h"

#include "cards/model/random.h"

namespace kez {

int& handCountOf(GameState& g, int row) {
  // clang-format off
  switch (row) {
    case 1:  return g.handCount1;
    case 2:  return g.handCount2;
    case 3:  return g.handCount3;
    case 4:  return g.handCount4;
    default: return g.workCount;
  }
  // clang-format on
}

int handCountOf(const GameState& g, int row) { return handCountOf(const_cast<GameState&>(g), row); }

void shuffleStock(GameState& g) {
  for (int i = 1; i <= deckSize; ++i) {
    g.stock[i] = 0;
    g.shuffleScratch[i] = i;
  }
  g.stockCount = 0;
  while (g.stockCount < deckSize) {
    int k = static_cast<int>(1 + deckSize * nextRandom(g));
    // A number already placed has left 0 in shuffleScratch, so hitting it again places nothing and
    // only costs another random number.
    if (k < 1 || k > deckSize || g.shuffleScratch[k] == 0) continue;
    g.stock[++g.stockCount] = g.shuffleScratch[k];
    g.shuffleScratch[k] = 0;
  }
}

CardId takeStockTop(GameState& g) {
  if (g.stockCount < 1 || g.stockCount > deckSize) return 0;
  return g.stock[g.stockCount--];
}

void moveStockTopToBottom(GameState& g) {
  if (g.stockCount < 2 || g.stockCount > deckSize) return;
  CardId top = g.stock[g.stockCount];
  // Copying from the top down reads each slot before it is overwritten.
  for (int i = g.stockCount; i >= 2; --i) g.stock[i] = g.stock[i - 1];
  g.stock[1] = top;
}

void pushDiscard(GameState& g, CardId card) {
  if (g.discardCount < 0 || g.discardCount >= deckSize) return;
  g.discardPile[++g.discardCount] = card;
}

void addToHand(GameState& g, int row, CardId card) {
  if (row < 0 || row > 4) return;
  int& count = handCountOf(g, row);
  if (count < 0 || count >= handCapacity) return;
  g.hands[row][++count] = card;
}

void removeFromHand(GameState& g, int row, int position) {
  if (row < 0 || row > 4) return;
  int& count = handCountOf(g, row);
  if (count > handCapacity || position < 1 || position > count) return;
  HandRow& cards = g.hands[row];
  for (int i = position; i < count; ++i) cards[i] = cards[i + 1];
  cards[count] = 0;
  --count;
}

}  // namespace kez
