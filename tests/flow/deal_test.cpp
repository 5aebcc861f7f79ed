/*
 * Checks the cut for the dealer, the announced choice of a first dealer and the dealing of a hand.
 * Most tests stack known cards on the stock, so that the outcome can be worked out card by card;
 * the rest seed the random generator and check what must hold for whatever is drawn. Cards leave
 * the stock from its highest index down, and 108 less the cards drawn remain. Messages are gone
 * again when the tested call returns, so Table keeps the screen of each pause and the tests read
 * the announcements from there.
 */
#include "flow/deal.h"

#include <gtest/gtest.h>

#include <set>

#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "cards/model/random.h"
#include "driver/invariants.h"
#include "flow/cut.h"
#include "platform/headless/headless_platform.h"
#include "screen/console.h"
#include "screen/table.h"
#include "support/card_setup.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using driver::cellsText;

// The headless platform that also keeps the screen shown at every pause.
struct RecordingPlatform : HeadlessPlatform {
  std::vector<ScreenSnapshot> atPauses;
  // The copy is taken before the base class handles the pause, so entry n, counted from 0, is the
  // screen as pause n began.
  void pause(int seconds) override {
    atPauses.push_back(presented);
    HeadlessPlatform::pause(seconds);
  }
};

// A seeded game on a drawn table. The game state points at the platform beside it, so a Table has
// to stay where it was built: a copied one would still point at the first one's platform.
struct Table {
  RecordingPlatform platform;
  GameState g;
  explicit Table(std::uint64_t seed = 3) {
    g.platform = &platform;
    seedRandom(g, seed);
    g.playerName = "Ann";
    g.pauseSeconds = 2;
    drawTable(g, normalForeground, normalBackground);
  }
  // Columns first to last of a row of the screen shown at pause n.
  std::string shownAtPause(std::size_t n, int row, int first, int last) const {
    // cellsText reads from a GameState, so the recorded cells are put into an otherwise unused
    // one. With fewer than n + 1 pauses recorded, at() throws instead of reading past the end.
    GameState shown;
    shown.console.cells = platform.atPauses.at(n);
    return cellsText(shown, row, first, last);
  }
};

// Walks the stock from index 1 to stockCount. It fails on a number outside 1 to deckSize or on one
// met before, since insert() reports false in .second for a duplicate; an empty stock passes.
bool stockHoldsDistinctCards(const GameState& g) {
  std::set<CardId> seen;
  for (int i = 1; i <= g.stockCount; ++i) {
    if (g.stock[i] < 1 || g.stock[i] > deckSize || !seen.insert(g.stock[i]).second) return false;
  }
  return true;
}

// Both halves of the check are needed: with attribute 0x11 text and background have the same
// colour, so leftover letters would be invisible on the screen yet still stand in the cells.
bool messageAreaCleared(const GameState& g) {
  for (int row = 20; row <= 24; ++row) {
    if (cellsText(g, row, 2, 79) != std::string(78, ' ')) return false;
    if (!test::attributesAre(g, row, 2, 79, 0x11)) return false;
  }
  return true;
}

// A tie for the highest number sends the first of the tied players and everyone after that player
// to cut again, while earlier players keep their cards. In the first case the 7s of Players 2 and
// 3 tie, Players 2 to 4 then cut 1, 0 and 3, and the 5 kept by Player 1 wins. Action and wild
// cards rank below even a 0, and when nobody holds a number the dealer from before stays.
TEST(CutForDealer, StackedStocksAndTheirDealers) {
  struct Case {
    const char* what;
    std::vector<CardId> cut;  // the cards in the order they are cut
    int dealerBefore;
    int dealer;
  };
  // clang-format off
  const Case cases[] = {
      {"5 7 7 2, then 1 0 3 for Players 2 to 4: Player 1 keeps its 5", {5, 7, 32, 2, 1, 10, 3},           1, 1},
      {"9 9 4 4: all four cut again, 3 8 1 2",                         {9, 34, 4, 29, 3, 8, 1, 2},        1, 2},
      {"four action and wild cards: the dealer stays",                 {20, 22, 101, 105},                1, 1},
      {"four action and wild cards, dealer 3 before",                  {24, 97, 102, 108},                3, 3},
      {"one 0 among three action cards wins",                          {24, 10, 70, 102},                 1, 2},
      {"0 0 Draw Two Wild: all four cut again, 6 4 9 2",               {10, 35, 21, 103, 6, 4, 9, 2},     1, 3},
      {"3 8 5 8, then 8 1 8, then 2 4 6: Player 4",                    {3, 8, 5, 33, 58, 1, 83, 2, 4, 6}, 1, 4},
      {"a single highest card",                                        {1, 2, 3, 4},                      1, 4},
  };
  // clang-format on
  for (const Case& c : cases) {
    GameState g;
    g.dealer = c.dealerBefore;
    test::stackStock(g, c.cut);
    cutForDealer(g);
    EXPECT_EQ(g.dealer, c.dealer) << c.what;
    // The whole deck is in play with the listed cards on top, so this count shows that exactly the
    // listed cards were cut: seven in the first case leave 101.
    EXPECT_EQ(g.stockCount, deckSize - static_cast<int>(c.cut.size())) << c.what;
    EXPECT_EQ(g.console.foreground, 15) << c.what;
    EXPECT_EQ(g.console.background, 1) << c.what;
  }
}

// The same seven cards as in the first stacked case: the second cards of Players 2 to 4 must have
// replaced their 7, 7 and 2 on the screen.
TEST(CutForDealer, EveryPlayersLastCutCardShowsAtItsPlace) {
  GameState g;
  test::stackStock(g, {5, 7, 32, 2, 1, 10, 3});
  cutForDealer(g);
  EXPECT_EQ(cellsText(g, 15, 2, 10), "│5██████│");  // Player 1 keeps its first card
  EXPECT_EQ(cellsText(g, 7, 2, 10), "│1██████│");   // Player 2
  EXPECT_EQ(cellsText(g, 3, 36, 44), "│0██████│");  // Player 3
  EXPECT_EQ(cellsText(g, 7, 71, 79), "│3██████│");  // Player 4
  EXPECT_EQ(cellsText(g, 13, 3, 4), "  ");          // no hand labels
}

TEST(CutForDealer, AnEmptiedStockIsShuffledAgainAndThePassGoesOn) {
  GameState g;
  seedRandom(g, 41);
  // With true the stock holds just these two cards, so it runs out before Player 3 cuts.
  test::stackStock(g, {9, 24}, true);  // Player 1 cuts a 9, Player 2 a Skip
  GameState fresh;                     // the same shuffle the cut will make
  // The random state has to be copied before the cut uses it; only then does shuffling here give
  // the same order as the shuffle inside cutForDealer.
  fresh.random = g.random;
  shuffleStock(fresh);
  // Players 3 and 4 will cut the two top cards of the new stock. Were either a 9, it would tie
  // with Player 1 and more cards would be drawn than the 106 left below account for.
  ASSERT_NE(cardFacts(fresh.stock[108]).face, 9);  // no tie in this fixture
  ASSERT_NE(cardFacts(fresh.stock[107]).face, 9);
  cutForDealer(g);
  EXPECT_EQ(g.dealer, 1);
  ASSERT_EQ(g.stockCount, 106);
  for (int i = 1; i <= 106; ++i) ASSERT_EQ(g.stock[i], fresh.stock[i]) << i;
}

TEST(ChooseFirstDealer, AnnouncesTheDealerAndLeavesNoHands) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    Table t(seed);
    GameState& g = t.g;
    // Counts left over on purpose, to show that choosing the dealer empties the hands and the work
    // pile.
    g.handCount2 = 5;
    g.workCount = 3;
    chooseFirstDealer(g);
    ASSERT_EQ(t.platform.atPauses.size(), 2u);
    EXPECT_EQ(t.shownAtPause(0, 20, 3, 27), "Drawing cards for deal...");
    EXPECT_EQ(t.shownAtPause(1, 22, 3, 23), "Dealer is Player " + std::to_string(g.dealer) + "...");
    EXPECT_EQ(t.platform.nowMilliseconds, 3000);  // one second, then pauseSeconds
    EXPECT_GE(g.dealer, 1);
    EXPECT_LE(g.dealer, 4);
    EXPECT_EQ(g.handCount1 + g.handCount2 + g.handCount3 + g.handCount4 + g.workCount, 0);
    EXPECT_LE(g.stockCount, 104);
    EXPECT_TRUE(stockHoldsDistinctCards(g));
    EXPECT_TRUE(messageAreaCleared(g));
  }
}

// The 28 cards dealt, then the starter candidates, top of the stock first.
std::vector<CardId> dealtThenStarter(const std::vector<CardId>& starter) {
  // Four hands of seven take cards 1 to 28, so a starter candidate must have a number above 28 or
  // the stock would hold it twice.
  std::vector<CardId> top;
  for (CardId card = 1; card <= 28; ++card) top.push_back(card);
  top.insert(top.end(), starter.begin(), starter.end());
  return top;
}

TEST(DealHand, SevenCardsEachInDealingOrderAndANumberCardStarter) {
  Table t;
  GameState& g = t.g;
  g.dealer = 3;
  test::stackStock(g, dealtThenStarter({49, 102, 45, 60}));
  g.discardCount = 5;  // left from an earlier hand
  g.handCount4 = 9;
  // Player 1 gets the first card although Player 3 deals: the round goes 1, 2, 3, 4 whoever the
  // dealer is, which gives Player 1 cards 1, 5, 9 and so on.
  dealHand(g);
  EXPECT_EQ(test::handCards(g, 1), (std::vector<CardId>{1, 5, 9, 13, 17, 21, 25}));
  EXPECT_EQ(test::handCards(g, 2), (std::vector<CardId>{2, 6, 10, 14, 18, 22, 26}));
  EXPECT_EQ(test::handCards(g, 4), (std::vector<CardId>{4, 8, 12, 16, 20, 24, 28}));
  EXPECT_EQ(g.handCount3, 7);
  // Skip, Wild and Draw Two went under the stock in turn; the Red 0 starts.
  EXPECT_EQ(g.discardCount, 1);
  EXPECT_EQ(g.discardPile[1], 60);
  EXPECT_EQ(g.currentColor, red);
  EXPECT_EQ(g.currentValue, 0);
  // 108 cards less 28 dealt and one starter; the three refused cards are back in the stock.
  EXPECT_EQ(g.stockCount, 79);
  // Each refused card goes in at index 1 and pushes the earlier ones up, so the last one refused,
  // 45, lies lowest and the first, 49, is third.
  EXPECT_EQ(g.stock[1], 45);
  EXPECT_EQ(g.stock[2], 102);
  EXPECT_EQ(g.stock[3], 49);
  // The turn is left with the dealer; the player after the dealer takes the first turn, so play
  // has to move on by one from here.
  EXPECT_EQ(g.currentPlayer, 3);
  EXPECT_EQ(driver::cardInvariantViolations(g), "");
  // Announced during the pause, cleared at the end.
  ASSERT_EQ(t.platform.atPauses.size(), 1u);
  EXPECT_EQ(t.shownAtPause(0, 20, 3, 24), "Player 3 is dealing...");
  EXPECT_EQ(t.platform.nowMilliseconds, 1000);
  EXPECT_TRUE(messageAreaCleared(g));
  // Player 1's cards show unsorted, in the order dealt; the others face down.
  EXPECT_EQ(cellsText(g, 15, 2, 34), "│1██│5██│9██│3██│7██│███│███████│");
  // Cards stand four columns apart and are nine wide, so seven fill 6 * 4 + 9 = 33 columns, 2 to
  // 34. A later card covers the one before: card 21, a Draw Two, shows just "Dra", while the Skip
  // at the end is seen whole.
  EXPECT_EQ(cellsText(g, 16, 2, 34), "│███│███│███│███│███│Dra│█Skip██│");
  EXPECT_EQ(cellsText(g, 13, 2, 29), "  1   2   3   4   5   6   7 ");
  EXPECT_EQ(cellsText(g, 16, 79, 80), " 7");
  EXPECT_EQ(cellsText(g, 8, 2, 10), "│██Kez██│");
  EXPECT_EQ(cellsText(g, 1, 40, 41), " 7");
  EXPECT_EQ(cellsText(g, 5, 75, 76), " 7");
}

TEST(DealHand, PlayerOneDealingIsAnnouncedByName) {
  Table t;
  t.g.dealer = 1;
  test::stackStock(t.g, dealtThenStarter({85}));  // a Yellow 0 is a fine starter
  dealHand(t.g);
  EXPECT_EQ(t.shownAtPause(0, 20, 3, 19), "Ann is dealing...");
  EXPECT_EQ(t.g.discardPile[1], 85);
  EXPECT_EQ(t.g.currentColor, yellow);
  EXPECT_EQ(t.g.currentPlayer, 1);
}

}  // namespace
}  // namespace kez
