#include "cards/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "driver/headless_game.h"
#include "driver/invariants.h"
#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/hands_view.h"
#include "screen/table.h"
#include "support/card_setup.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using driver::attributeAt;
using driver::cellsText;
using test::handCards;

constexpr int turnMarker = 207;

void showTurnMarker(GameState& g, int row, int column) {
  setColor(g, blinking(palette::lightRed), palette::blue);
  writeAt(g, row, column, cp437(turnMarker));
  setNormalColor(g);
}

// A computer player's turn as it stands before it draws: its row copied
// into the work row.
void startComputerTurn(GameState& g, int player) {
  g.currentPlayer = player;
  g.redrawHumanHand = no;
  g.hands[0] = g.hands[player];
  g.workCount = handCountOf(g, player);
}

int cardsHeld(const GameState& g, int workRowStandsFor) {
  int held = 0;
  for (int player = 1; player <= 4; ++player)
    held += handCountOf(g, player == workRowStandsFor ? 0 : player);
  return held;
}

std::vector<CardId> sortedWith(std::vector<CardId> cards, CardId extra) {
  cards.push_back(extra);
  std::stable_sort(cards.begin(), cards.end(), [](CardId a, CardId b) {
    DecodedCard x = cardFacts(a), y = cardFacts(b);
    return x.color * 100 + x.face < y.color * 100 + y.face;
  });
  return cards;
}

struct DrawTest : ::testing::Test {
  driver::HeadlessGame game{7};
  GameState& g = game.g;

  void SetUp() override {
    g.pauseSeconds = 1;
    g.playerName = "Ann";
    drawTable(g, normalForeground, normalBackground);
  }
};

TEST_F(DrawTest, PlayerOneSeesTheCardThenTheHandInSortedOrder) {
  test::setHand(g, 1, {55, 7});
  test::setHand(g, 3, {99, 100});
  test::setDiscardPile(g, {30});
  test::stackStock(g, {20});  // a Blue Draw Two on top
  startComputerTurn(g, 3);    // Player 1 draws inside Player 3's turn
  HandRow workRow = g.hands[0];
  g.currentPlayer = 1;
  g.redrawHumanHand = yes;
  int stockBefore = g.stockCount;

  drawCard(g);

  GameState atPause;  // the screen shown during the pause
  atPause.console.cells = game.platform.presented;
  EXPECT_EQ(cellsText(atPause, 22, 3, 42), "Here is the card you have drawn   ----->");
  EXPECT_EQ(cellsText(atPause, 22, 71, 79), "│Draw  2│");
  EXPECT_EQ(game.platform.pauses, 1);
  EXPECT_EQ(game.platform.nowMilliseconds, 1000);

  EXPECT_EQ(handCards(g, 1), (std::vector<CardId>{7, 20, 55}));
  EXPECT_EQ(cellsText(g, 13, 2, 10), "  1   2  ");
  EXPECT_EQ(cellsText(g, 16, 2, 18), "│███│Dra│███5███│");
  EXPECT_EQ(cellsText(g, 16, 79, 80), " 3");
  EXPECT_EQ(g.hands[0], workRow);
  EXPECT_EQ(g.workCount, 2);
  EXPECT_EQ(g.stockCount, stockBefore - 1);
  EXPECT_EQ(driver::cardInvariantViolations(g, 3), "");
}

TEST_F(DrawTest, AKeyDuringPlayerOnesPauseEndsItAndStaysForTheNextRead) {
  g.pauseSeconds = 5;
  test::setHand(g, 1, {55});
  test::setDiscardPile(g, {30});
  test::stackStock(g, {});
  g.currentPlayer = 1;
  game.platform.typeKeyAt(1500, "k");
  drawCard(g);
  EXPECT_EQ(game.platform.nowMilliseconds, 1500);
  EXPECT_EQ(g.handCount1, 2);
  EXPECT_EQ(readKey(g), "k");
}

TEST_F(DrawTest, AComputerPlayersDrawGoesSortedIntoTheWorkRowUnseen) {
  test::setHand(g, 4, {99, 3});
  test::setDiscardPile(g, {30});
  test::stackStock(g, {60});
  startComputerTurn(g, 4);
  ScreenSnapshot before = g.console.cells;
  drawCard(g);
  EXPECT_EQ(handCards(g, 0), (std::vector<CardId>{3, 60, 99}));
  EXPECT_EQ(g.handCount4, 2);  // the turn counts the card itself
  EXPECT_TRUE(test::sameScreen(before, g.console.cells));
  EXPECT_EQ(game.platform.pauses, 0);
  EXPECT_EQ(driver::cardInvariantViolations(g, 4), "");
}

TEST_F(DrawTest, AFullWorkRowTakesNoCardAndLosesNone) {
  std::vector<CardId> full;
  for (CardId card = 1; card <= handCapacity; ++card) full.push_back(card);
  test::setHand(g, 2, full);
  test::setDiscardPile(g, {60});
  test::stackStock(g, {});
  startComputerTurn(g, 2);
  int stockBefore = g.stockCount;
  drawCard(g);
  EXPECT_EQ(g.workCount, handCapacity);
  EXPECT_EQ(g.stockCount, stockBefore);
  EXPECT_EQ(driver::cardInvariantViolations(g, 2), "");
}

// The stock holds one card; the draw takes it and the stock is rebuilt from
// every card neither held nor on top of the discard pile.
TEST_F(DrawTest, TheDrawOfTheLastCardRebuildsTheStockAtOnce) {
  struct Case {
    const char* what;
    int drawer;          // currentPlayer during the draw
    int turnOf;          // the computer player whose turn is under way, or 0
    bool restOnDiscard;  // the cards not held lie on the discard pile, or nowhere
    bool marker;         // Player 3's turn marker stands at (7, 40)
  };
  const Case cases[] = {
      {"Player 1, discard pile of its top card only", 1, 0, false, false},
      {"Player 1, full discard pile", 1, 0, true, false},
      {"Player 2's own draw", 2, 2, true, false},
      {"Player 3's own draw, marker shown", 3, 3, true, true},
      {"Player 1's penalty draw in Player 3's turn", 1, 3, false, true},
      {"Player 4's own draw, discard pile of its top card only", 4, 4, false, false},
  };
  for (const Case& c : cases) {
    driver::HeadlessGame run(11);
    GameState& h = run.g;
    h.pauseSeconds = 1;
    drawTable(h, normalForeground, normalBackground);
    test::setHand(h, 1, {1, 2, 3});
    test::setHand(h, 2, {26, 27, 28, 29});
    test::setHand(h, 3, {51, 52, 101});
    test::setHand(h, 4, {76, 77});
    const CardId last = 105;
    const CardId top = 60;
    std::vector<CardId> discard;
    if (c.restOnDiscard) {
      for (CardId card = 4; card <= 100; ++card) {
        bool held =
            (card >= 26 && card <= 29) || card == 51 || card == 52 || card == 76 || card == 77;
        if (!held && card != top) discard.push_back(card);
      }
      discard.push_back(102);
      discard.push_back(106);
    }
    discard.push_back(top);
    test::setDiscardPile(h, discard);
    test::stackStock(h, {last}, true);
    if (c.turnOf != 0) startComputerTurn(h, c.turnOf);
    HandRow workRow = h.hands[0];
    int workCount = h.workCount;
    int countBefore = c.turnOf != 0 ? handCountOf(h, c.turnOf) : 0;
    if (c.marker) showTurnMarker(h, 7, 40);
    h.currentPlayer = c.drawer;
    h.redrawHumanHand = c.drawer == 1 ? yes : no;

    drawCard(h);

    int standsFor = c.turnOf;
    EXPECT_EQ(driver::cardInvariantViolations(h, standsFor), "") << c.what;
    EXPECT_EQ(h.discardCount, 1) << c.what;
    EXPECT_EQ(h.discardPile[1], top) << c.what;
    EXPECT_EQ(h.stockCount, 107 - cardsHeld(h, standsFor)) << c.what;
    if (c.drawer == 1) {
      EXPECT_EQ(handCards(h, 1), (std::vector<CardId>{1, 2, 3, last})) << c.what;
      EXPECT_EQ(h.hands[0], workRow) << c.what;
      EXPECT_EQ(h.workCount, workCount) << c.what;
    } else {
      std::vector<CardId> held(workRow.begin() + 1, workRow.begin() + 1 + workCount);
      EXPECT_EQ(handCards(h, 0), sortedWith(held, last)) << c.what;
      // The turn adds the drawn card to the count; the count then equals the
      // cards held and the count the rebuild showed.
      EXPECT_EQ(handCountOf(h, c.drawer), countBefore) << c.what;
      handCountOf(h, c.drawer) += 1;
      EXPECT_EQ(handCountOf(h, c.drawer), h.workCount) << c.what;
      const int countColumn[5] = {0, 0, 6, 40, 75};
      const int countRow[5] = {0, 0, 5, 1, 5};
      EXPECT_EQ(cellsText(h, countRow[c.drawer], countColumn[c.drawer], countColumn[c.drawer] + 1),
                formatCount(h.workCount))
          << c.what;
    }
    // The message is gone, the marker (if any) back, both piles shown anew.
    EXPECT_EQ(cellsText(h, 7, 31, 39), std::string(9, ' ')) << c.what;
    EXPECT_EQ(cellsText(h, 7, 41, 49), std::string(9, ' ')) << c.what;
    if (c.marker) {
      EXPECT_EQ(driver::characterAt(h, 7, 40), turnMarker) << c.what;
      EXPECT_EQ(attributeAt(h, 7, 40), 0x9C) << c.what;
    } else {
      EXPECT_EQ(cellsText(h, 7, 40, 40), " ") << c.what;
    }
    EXPECT_EQ(cellsText(h, 10, 31, 39), "│██Kez██│") << c.what;
    EXPECT_EQ(cellsText(h, 10, 26, 28), " " + formatCount(h.stockCount)) << c.what;
    EXPECT_EQ(cellsText(h, 9, 41, 49), "│0██████│") << c.what;
    EXPECT_EQ(cellsText(h, 10, 54, 55), " 1") << c.what;

    // The next draw takes the top card of the new stock.
    CardId newTop = h.stock[h.stockCount];
    h.currentPlayer = 1;
    drawCard(h);
    EXPECT_EQ(std::count(h.hands[1].begin() + 1, h.hands[1].begin() + 1 + h.handCount1, newTop), 1)
        << c.what;
  }
}

// Many thousands of draws for random players, with random plays keeping the
// discard pile growing, through many rebuilds; every card stays in exactly
// one place after every single draw.
TEST(DrawingThroughManyRebuilds, EveryCardStaysInExactlyOnePlace) {
  driver::HeadlessGame game(2024);
  GameState& g = game.g;
  g.pauseSeconds = 1;
  g.playerName = "Ann";
  drawTable(g, normalForeground, normalBackground);
  shuffleStock(g);
  for (int player = 1; player <= 4; ++player) {
    for (int k = 1; k <= 7; ++k) addToHand(g, player, takeStockTop(g));
  }
  pushDiscard(g, takeStockTop(g));
  g.redrawHumanHand = yes;
  sortAndShowHands(g);
  std::mt19937 pick(99);
  auto below = [&](int n) { return static_cast<int>(pick() % static_cast<unsigned>(n)); };
  int rebuilds = 0;
  int draws = 0;
  for (int step = 0; step < 30000 && !HasFailure(); ++step) {
    int player = 1 + below(4);
    if (below(2) == 0) {
      int row = player;
      if (handCountOf(g, row) == 0) continue;
      CardId card = g.hands[row][1 + below(handCountOf(g, row))];
      int position =
          1 + static_cast<int>(std::find(g.hands[row].begin() + 1, g.hands[row].end(), card) -
                               (g.hands[row].begin() + 1));
      pushDiscard(g, card);
      removeFromHand(g, row, position);
      continue;
    }
    CardId top = g.discardPile[g.discardCount];
    int discardBefore = g.discardCount;
    int standsFor = 0;
    if (player == 1) {
      if (g.handCount1 >= drawLimit) continue;
      int turnOf = below(3) == 0 ? 2 + below(3) : 0;  // now and then a penalty draw
      if (turnOf != 0) startComputerTurn(g, turnOf);
      HandRow workRow = g.hands[0];
      int workCount = g.workCount;
      int before = g.handCount1;
      g.currentPlayer = 1;
      g.redrawHumanHand = yes;
      drawCard(g);
      ASSERT_EQ(g.handCount1, before + 1);
      ASSERT_EQ(g.hands[0], workRow);
      ASSERT_EQ(g.workCount, workCount);
      ASSERT_EQ(cellsText(g, 16, 79, 80), formatCount(g.handCount1));
      standsFor = turnOf;
    } else {
      if (handCountOf(g, player) >= handCapacity) continue;
      startComputerTurn(g, player);
      int before = g.workCount;
      drawCard(g);
      ASSERT_EQ(g.workCount, before + 1);
      handCountOf(g, player) += 1;
      standsFor = player;
    }
    ++draws;
    ASSERT_EQ(driver::cardInvariantViolations(g, standsFor), "") << "draw " << draws;
    ASSERT_GE(g.stockCount, 1);
    ASSERT_EQ(g.discardPile[g.discardCount], top);
    if (g.discardCount < discardBefore) {
      ++rebuilds;
      ASSERT_EQ(g.discardCount, 1);
      ASSERT_EQ(g.stockCount, 107 - cardsHeld(g, standsFor));
    }
    if (standsFor != 0) {
      g.hands[standsFor] = g.hands[0];
      handCountOf(g, standsFor) = g.workCount;
    }
  }
  EXPECT_GT(draws, 10000);
  EXPECT_GT(rebuilds, 100);
}

}  // namespace
}  // namespace kez
