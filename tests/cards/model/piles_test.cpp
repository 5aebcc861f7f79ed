/*
 * Checks the stock, hand and discard operations directly on a plain GameState. Piles and hands
 * count their slots from 1, and the top of the stock is the slot at stockCount. Each hand row has
 * its own count field, which the operations must keep in step with the slots.
 */
#include "cards/model/piles.h"

#include <gtest/gtest.h>

#include "driver/headless_game.h"

namespace kez {
namespace {

TEST(StockOperations, TakeFromTheTopAndMoveTopToBottom) {
  GameState g;
  for (int i = 1; i <= 5; ++i) g.stock[i] = 10 * i;
  g.stockCount = 5;
  moveStockTopToBottom(g);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::array<int, 5>{g.stock[1], g.stock[2], g.stock[3], g.stock[4], g.stock[5]}),
            (std::array<int, 5>{50, 10, 20, 30, 40}));
  EXPECT_EQ(g.stockCount, 5);
  EXPECT_EQ(takeStockTop(g), 40);
  EXPECT_EQ(g.stockCount, 4);
}

TEST(StockOperations, OneCardAndEmptyStocks) {
  GameState g;
  g.stock[1] = 77;
  g.stockCount = 1;
  moveStockTopToBottom(g);
  EXPECT_EQ(g.stock[1], 77);
  EXPECT_EQ(takeStockTop(g), 77);
  EXPECT_EQ(takeStockTop(g), 0);  // empty: no card, and the count stays 0
  EXPECT_EQ(g.stockCount, 0);
}

TEST(HandOperations, RemoveFirstAndLastPositions) {
  GameState g;
  for (CardId c : {5, 6, 7, 8}) addToHand(g, 2, c);
  removeFromHand(g, 2, 4);
  EXPECT_EQ(g.handCount2, 3);
  EXPECT_EQ(g.hands[2][4], 0);
  EXPECT_EQ(g.hands[2][3], 7);
  // Removing position 1 from 5, 6, 7 moves the later cards down and clears the freed slot, giving
  // 6, 7, 0.
  removeFromHand(g, 2, 1);
  EXPECT_EQ(g.handCount2, 2);
  EXPECT_EQ(g.hands[2][1], 6);
  EXPECT_EQ(g.hands[2][2], 7);
  EXPECT_EQ(g.hands[2][3], 0);
}

TEST(HandOperations, NothingIsWrittenPastTheLastSlot) {
  GameState g;
  g.hands[1].fill(0);
  // Cards 28 to 40 find the row full and are dropped without raising the count.
  for (int i = 1; i <= 40; ++i) addToHand(g, 1, i);
  EXPECT_EQ(g.handCount1, handCapacity);
  EXPECT_EQ(g.hands[1][27], 27);
  EXPECT_EQ(g.hands[2][0], 0);  // the next row is untouched
  // Out-of-range rows and positions change nothing.
  addToHand(g, 7, 3);
  addToHand(g, -1, 3);
  removeFromHand(g, 1, 0);
  removeFromHand(g, 1, 28);
  EXPECT_EQ(g.handCount1, handCapacity);
}

TEST(DiscardOperations, PushStopsAtTheLastSlot) {
  GameState g;
  for (int i = 1; i <= 120; ++i) pushDiscard(g, i);
  EXPECT_EQ(g.discardCount, 108);
  EXPECT_EQ(g.discardPile[108], 108);
}

TEST(HandOperations, CountsByRow) {
  GameState g;
  // Five different counts, so a row read from the wrong field shows up.
  g.workCount = 1;
  g.handCount1 = 2;
  g.handCount2 = 3;
  g.handCount3 = 4;
  g.handCount4 = 5;
  for (int row = 0; row <= 4; ++row) EXPECT_EQ(handCountOf(g, row), row + 1);
}

}  // namespace
}  // namespace kez
