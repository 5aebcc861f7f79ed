#include "flow/deal.h"

#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "screen/console.h"
#include "screen/hands_view.h"
#include "screen/table.h"

namespace kez {

namespace {

constexpr int cardsPerHand = 7;

void announceDealer(GameState& g) {
  std::string name = g.dealer == 1 ? g.playerName : "Player " + std::to_string(g.dealer);
  setNormalColor(g);
  writeAt(g, 20, 3, name + " is dealing...");
}

// Shows the dealt cards one by one from the player after the dealer round
// to the dealer, raising each hand count as its card appears.
void showDeal(GameState& g) {
  g.currentPlayer = g.dealer;
  for (int k = 1; k <= cardsPerHand; ++k) {
    for (int step = 1; step <= 4; ++step) {
      g.currentPlayer = g.currentPlayer % 4 + 1;
      int& count = handCountOf(g, g.currentPlayer);
      ++count;
      decodeCard(g, g.hands[g.currentPlayer][count]);
      g.handPosition = k;
      drawPlayerArea(g);
    }
  }
}

// Action and wild cards go under the stock until a number card is on top;
// that card starts the discard pile.
void turnUpStarter(GameState& g) {
  decodeCard(g, g.stock[g.stockCount]);
  while (g.decodedFace > 9) {
    moveStockTopToBottom(g);
    decodeCard(g, g.stock[g.stockCount]);
  }
  CardId starter = takeStockTop(g);
  pushDiscard(g, starter);
  decodeCard(g, starter);
  g.currentColor = g.decodedColor;
  g.currentValue = g.decodedFace;
}

}  // namespace

void dealHand(GameState& g) {
  clearMessageArea(g);
  announceDealer(g);
  g.discardCount = 0;
  g.handCount1 = g.handCount2 = g.handCount3 = g.handCount4 = 0;
  for (int k = 1; k <= cardsPerHand; ++k) {
    for (int player = 1; player <= 4; ++player) g.hands[player][k] = takeStockTop(g);
  }
  showDeal(g);
  turnUpStarter(g);
  pause(g, 1);
  clearMessageArea(g);
}

}  // namespace kez
