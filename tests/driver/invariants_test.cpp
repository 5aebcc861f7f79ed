#include "driver/invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/card_setup.h"

namespace kez {
namespace {

// Hands of a few cards, a discard pile and every other card in the stock.
GameState dealtTable() {
  GameState g;
  test::setHand(g, 1, {1, 2, 3});
  test::setHand(g, 2, {4, 5});
  test::setHand(g, 3, {6});
  test::setHand(g, 4, {7, 8});
  test::setDiscardPile(g, {9, 10});
  test::stackStock(g, {});
  return g;
}

TEST(CardInvariant, HoldsForEveryCardInOnePlace) {
  GameState g = dealtTable();
  EXPECT_EQ(driver::cardInvariantViolations(g), "");
  EXPECT_EQ(driver::handLimitViolations(g), "");
}

// Each fault is named with where it lies, and a check that passes says
// nothing.
TEST(CardInvariant, NamesEachFault) {
  struct Case {
    const char* what;
    std::function<void(GameState&)> fault;
    int workRowStandsFor;
    std::string cards;
    std::string hands;
  };
  const Case cases[] = {
      {"a card twice", [](GameState& g) { g.hands[2][2] = 1; }, 0,
       "card 1 found 2 times; card 5 found 0 times; ", ""},
      {"no card in a slot", [](GameState& g) { g.stock[3] = 0; }, 0,
       "stock slot 3 holds 0; card 13 found 0 times; ", ""},
      {"a count past the pile", [](GameState& g) { g.discardCount = 109; }, 0,
       "discardCount is 109; card 9 found 0 times; card 10 found 0 times; ", ""},
      {"the work row in place of hand 3, empty", [](GameState&) {}, 3, "card 6 found 0 times; ",
       ""},
      {"Player 1 past the draw limit",
       [](GameState& g) {
         test::setHand(
             g, 1, {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48});
         test::stackStock(g, {});
       },
       0, "", "Player 1 holds 19 cards; "},
      {"a hand row past its capacity", [](GameState& g) { g.handCount4 = 28; }, 0,
       "hand 4 is 28; card 7 found 0 times; card 8 found 0 times; ", "row 4 holds 28 cards; "},
  };
  for (const Case& c : cases) {
    GameState g = dealtTable();
    c.fault(g);
    EXPECT_EQ(driver::cardInvariantViolations(g, c.workRowStandsFor), c.cards) << c.what;
    EXPECT_EQ(driver::handLimitViolations(g), c.hands) << c.what;
    EXPECT_EQ(driver::handsWithinLimits(g), c.hands.empty()) << c.what;
  }
}

}  // namespace
}  // namespace kez
