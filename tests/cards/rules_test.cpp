#include "cards/rules.h"

#include <gtest/gtest.h>

#include "cards/model/piles.h"
#include "cards/penalty_draw.h"
#include "driver/headless_game.h"
#include "driver/invariants.h"
#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/table.h"
#include "support/card_setup.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using driver::cellsText;
using driver::characterAt;

TEST(NextPlayer, StepsAndWrapsInBothDirections) {
  struct Case {
    int direction, player, next;
  };
  const Case cases[] = {{leftDirection, 1, 2},  {leftDirection, 3, 4},  {leftDirection, 4, 1},
                        {rightDirection, 3, 2}, {rightDirection, 1, 4}, {rightDirection, 4, 3}};
  for (const Case& c : cases) {
    int player = c.player;
    nextPlayer(c.direction, player);
    EXPECT_EQ(player, c.next) << "direction " << c.direction << " from " << c.player;
  }
}

TEST(ComputeColorInForce, NamedColourWinsOverTheTopCard) {
  GameState g;
  test::setDiscardPile(g, {7, 101});  // a Wild on a Blue 7
  g.chosenColor = red;
  computeColorInForce(g);
  EXPECT_EQ(g.currentColor, red);
  EXPECT_EQ(g.currentValue, wildFace);
  test::setDiscardPile(g, {101, 55});  // a Red 5 on the Wild
  g.chosenColor = 0;
  computeColorInForce(g);
  EXPECT_EQ(g.currentColor, red);
  EXPECT_EQ(g.currentValue, 5);
}

TEST(JudgePlay, LegalityOfEveryKindOfCard) {
  struct Case {
    const char* what;
    CardId top;
    int chosen;
    int row;
    std::vector<CardId> hand;
    CardId card;
    PlayVerdict verdict;
  };
  using enum PlayVerdict;
  // clang-format off
  const Case cases[] = {
      // what                                                       top  named  row hand          card verdict
      {"Draw Two on a Draw Two of another colour",                  45,  0,     1, {70, 3},       70,  playable},
      {"Reverse on a Reverse",                                      22,  0,     1, {97},          97,  playable},
      {"Skip on a Skip",                                            74,  0,     1, {49},          49,  playable},
      {"same colour",                                               7,   0,     1, {2, 77},       2,   playable},
      {"same number",                                               7,   0,     1, {82},          82,  playable},
      {"0 on a 0",                                                  10,  0,     1, {35},          35,  playable},
      {"neither colour nor face",                                   7,   0,     1, {77, 2},       77,  refused},
      {"Draw Two on a Reverse",                                     22,  0,     1, {95},          95,  refused},
      {"named Red: a red card",                                     101, red,   1, {55, 7},       55,  playable},
      {"named Red: a Wild",                                         101, red,   1, {102, 55},     102, playable},
      {"named Red: Wild Draw Four, no red held",                    101, red,   1, {105, 7},      105, playable},
      {"named Red: Wild Draw Four, red held",                       101, red,   1, {105, 55},     105, refusedHoldsCurrentColor},
      {"named Red: a blue 7",                                       101, red,   1, {7},           7,   refused},
      {"Wild Draw Four on a Wild Draw Four, named colour held",     106, green, 1, {30, 105},     105, refusedHoldsCurrentColor},
      {"Wild Draw Four on a Wild Draw Four, named colour not held", 106, green, 1, {7, 105},      105, playable},
      {"a Wild while holding the colour in force",                  55,  0,     1, {56, 57, 103}, 103, playable},
      {"the work row is judged like a hand",                        55,  0,     0, {56, 107},     107, refusedHoldsCurrentColor},
  };
  // clang-format on
  for (const Case& c : cases) {
    GameState g;
    test::setDiscardPile(g, {c.top});
    g.chosenColor = c.chosen;
    test::setHand(g, c.row, c.hand);
    computeColorInForce(g);
    EXPECT_EQ(judgePlay(g, c.row, c.card), c.verdict) << c.what;
  }
}

TEST(HoldsColor, LooksOnlyAtTheCardsHeld) {
  GameState g;
  test::setHand(g, 2, {7, 55, 101});
  EXPECT_TRUE(holdsColor(g, 2, red));
  EXPECT_FALSE(holdsColor(g, 2, green));
  EXPECT_FALSE(holdsColor(g, 2, yellow));
  g.hands[2][4] = 80;  // a stale yellow card above the count
  EXPECT_FALSE(holdsColor(g, 2, yellow));
}

TEST(RecordPlayEffects, FlagsFollowTheFace) {
  struct Case {
    int face, drawTwo, reverse, skip, drawFour, chosenAfter;
  };
  // clang-format off
  const Case cases[] = {
      // face             draw two  reverse  skip  draw four  named after
      {5,                 no,       no,      no,   no,        0},
      {drawTwoFace,       yes,      no,      no,   no,        0},
      {reverseFace,       no,       yes,     no,   no,        0},
      {skipFace,          no,       no,      yes,  no,        0},
      {wildFace,          no,       no,      no,   no,        green},
      {wildDrawFourFace,  no,       no,      no,   yes,       green},
  };
  // clang-format on
  for (const Case& c : cases) {
    GameState g;
    g.pendingDrawTwo = g.reversePlayed = g.pendingSkip = g.pendingDrawFour = yes;
    g.chosenColor = green;
    recordPlayEffects(g, c.face);
    EXPECT_EQ(g.pendingDrawTwo, c.drawTwo) << c.face;
    EXPECT_EQ(g.reversePlayed, c.reverse) << c.face;
    EXPECT_EQ(g.pendingSkip, c.skip) << c.face;
    EXPECT_EQ(g.pendingDrawFour, c.drawFour) << c.face;
    EXPECT_EQ(g.chosenColor, c.chosenAfter) << c.face;
  }
}

TEST(ApplyReverse, TurnsTheDirectionShowsItAndClearsTheFlag) {
  GameState g;
  test::setDiscardPile(g, {22});
  test::stackStock(g, {});
  g.direction = leftDirection;
  g.reversePlayed = yes;
  applyReverse(g);
  EXPECT_EQ(g.direction, rightDirection);
  EXPECT_EQ(g.reversePlayed, no);
  EXPECT_EQ(cellsText(g, 12, 25, 29), "Right");
  int player = 1;
  nextPlayer(g.direction, player);
  EXPECT_EQ(player, 4);  // the player before Player 1 plays next

  applyReverse(g);  // no Reverse laid: nothing changes
  EXPECT_EQ(g.direction, rightDirection);
  g.reversePlayed = yes;
  applyReverse(g);
  EXPECT_EQ(g.direction, leftDirection);
  EXPECT_EQ(cellsText(g, 12, 25, 29), " Left");
}

TEST(AnnounceNewColor, WordInItsOwnColour) {
  struct Case {
    int color;
    std::string word;
    int attribute;
  };
  const Case cases[] = {
      {blue, "Blue", 0x1B}, {green, "Green", 0x1A}, {red, "Red", 0x14}, {yellow, "Yellow", 0x1E}};
  for (const Case& c : cases) {
    GameState g;
    setColor(g, palette::blue, palette::blue);
    clearScreen(g);
    g.chosenColor = c.color;
    announceNewColor(g);
    EXPECT_EQ(cellsText(g, 23, 3, 15 + static_cast<int>(c.word.size())), "New color is " + c.word);
    EXPECT_TRUE(test::attributesAre(g, 23, 3, 15, 0x1F));
    EXPECT_TRUE(test::attributesAre(g, 23, 16, 15 + static_cast<int>(c.word.size()), c.attribute));
    EXPECT_EQ(g.console.foreground, 15);
    EXPECT_EQ(g.console.background, 1);
  }
  GameState g;
  announceNewColor(g);  // no colour named: nothing to announce
  EXPECT_EQ(characterAt(g, 23, 3), 0);
}

TEST(BelowDrawLimit, EighteenCardsStopADraw) {
  EXPECT_TRUE(belowDrawLimit(0));
  EXPECT_TRUE(belowDrawLimit(17));
  EXPECT_FALSE(belowDrawLimit(18));
  EXPECT_FALSE(belowDrawLimit(27));
}

// Player 1 draws up to two cards inside Player 3's turn, whose hand is in
// the work row; the 18-card limit skips a draw silently.
TEST(PenaltyDraw, TwoCardsUpToTheLimitAndTheWorkRowUntouched) {
  struct Case {
    const char* what;
    int cardsHeld;
    int stockCards;  // 0: every card not placed; 1: one card, so a rebuild follows
    int drawn;
    std::string lastDrawLine;
  };
  const Case cases[] = {
      {"seven cards", 7, 0, 2, "Current draw card is 2 of 2"},
      {"sixteen cards", 16, 0, 2, "Current draw card is 2 of 2"},
      {"seventeen cards", 17, 0, 1, "Current draw card is 1 of 2"},
      {"eighteen cards", 18, 0, 0, ""},
      {"seven cards, the stock runs out on the first draw", 7, 1, 2, "Current draw card is 2 of 2"},
  };
  for (const Case& c : cases) {
    driver::HeadlessGame game(5);
    GameState& g = game.g;
    g.playerName = "Ann";
    g.pauseSeconds = 2;
    drawTable(g, normalForeground, normalBackground);
    std::vector<CardId> hand;
    for (int i = 1; i <= c.cardsHeld; ++i) hand.push_back(i);
    test::setHand(g, 1, hand);
    test::setHand(g, 3, {99, 80, 101});
    test::setHand(g, 2, {26});
    test::setHand(g, 4, {27});
    test::setDiscardPile(g, {60});
    if (c.stockCards == 1) {
      std::vector<CardId> rest;
      for (CardId card = 28; card <= 59; ++card) rest.push_back(card);
      rest.push_back(60);
      test::setDiscardPile(g, rest);
      test::stackStock(g, {61}, true);
    } else {
      test::stackStock(g, {});
    }
    // As a computer turn calls it: its hand in the work row, Player 1 current.
    g.hands[0] = g.hands[3];
    g.workCount = g.handCount3;
    HandRow workRow = g.hands[0];
    g.currentPlayer = 1;
    g.redrawHumanHand = yes;

    penaltyDraw(g);

    EXPECT_EQ(g.handCount1, c.cardsHeld + c.drawn) << c.what;
    EXPECT_EQ(g.hands[0], workRow) << c.what;
    EXPECT_EQ(g.workCount, 3) << c.what;
    EXPECT_EQ(driver::cardInvariantViolations(g, 3), "") << c.what;
    EXPECT_EQ(g.redrawHumanHand, no) << c.what;
    EXPECT_EQ(cellsText(g, 20, 3, 55), "Ann must draw two cards for failure to declare Kez...")
        << c.what;
    EXPECT_EQ(cellsText(g, 24, 3, 35), "Ann's penalty draw is complete...") << c.what;
    std::string drawLine = c.lastDrawLine.empty() ? std::string(27, ' ') : c.lastDrawLine;
    EXPECT_EQ(cellsText(g, 21, 3, 29), drawLine) << c.what;
    EXPECT_EQ(game.platform.pauses, c.drawn + 1)
        << c.what;  // each draw's pause and the closing one
    if (c.drawn > 0) {
      EXPECT_EQ(cellsText(g, 16, 79, 80), formatCount(g.handCount1)) << c.what;
    }
    if (c.stockCards == 1) {
      EXPECT_EQ(g.discardCount, 1) << c.what;
    }
  }
}

}  // namespace
}  // namespace kez
