#include "players/computer_turn.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cards/rules.h"
#include "mouse/mouse.h"
#include "players/spinner.h"
#include "screen/card_glyph.h"
#include "support/computer_table.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using test::cardOf;
using test::textAt;

CardId B(int face, int copy = 1) { return cardOf(blue, face, copy); }
CardId G(int face, int copy = 1) { return cardOf(green, face, copy); }
CardId R(int face, int copy = 1) { return cardOf(red, face, copy); }
CardId Y(int face, int copy = 1) { return cardOf(yellow, face, copy); }
CardId W(int copy = 1) { return cardOf(wild, wildFace, copy); }

constexpr int normalAttribute = 0x1F;  // white on blue
constexpr int blankAttribute = 0x11;   // blue on blue
constexpr int kezAttribute = 0x9F;     // blinking white on blue

// The first n cards of the deck that are neither Reds nor wild cards: a hand
// that cannot play on a Red 3 unless it holds a 3.
std::vector<CardId> unplayableOnRedThree(int n) {
  std::vector<CardId> cards;
  for (CardId c = 1; c <= 100 && static_cast<int>(cards.size()) < n; ++c) {
    if (c > 50 && c <= 75) continue;
    if (c == B(3) || c == B(3, 2) || c == G(3) || c == G(3, 2) || c == Y(3) || c == Y(3, 2))
      continue;
    cards.push_back(c);
  }
  return cards;
}

// Every text seen at one place of the screen over a run.
struct TextWatcher {
  std::set<std::string> seen;
  void watch(test::RecordingPlatform& platform, int row, int column, std::size_t length) {
    platform.onPresent = [this, row, column, length](const ScreenSnapshot& s) {
      seen.insert(textAt(s, row, column, length));
    };
  }
};

// --- The call on Player 1 ---------------------------------------------------

struct CallCase {
  const char* what;
  int pendingSkip;
  int pendingDrawTwo;
  int cardsPlayerTwoGets;
};

TEST(ComputerTurnKezCall, UndeclaredSingleCardIsCalledOnceWhateverTheCallersTurn) {
  const CallCase cases[] = {
      {"a normal turn, which then draws one", no, no, 1},
      {"a skipped turn", yes, no, 0},
      {"a turn spent drawing two", no, yes, 2},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::ComputerTable table;
    test::Position p;
    p.hands[1] = {G(1)};
    p.hands[2] = {B(1), B(2), B(4)};
    p.hands[3] = {Y(1), Y(2)};
    p.hands[4] = {Y(4), Y(6)};
    p.top = R(3);
    p.nextDraws = {G(7), G(8), G(9), G(6)};  // two for Player 1, then Player 2's
    table.setUp(p);
    GameState& g = table.g;
    g.pendingSkip = c.pendingSkip;
    g.pendingDrawTwo = c.pendingDrawTwo;
    int stockBefore = g.stockCount;

    table.playTurn(2);
    EXPECT_TRUE(table.anyPauseShows(20, 3, "Player 2 calls Ann for failure to declare Kez..."));
    EXPECT_EQ(g.handCount1, 3);
    EXPECT_EQ(g.humanKezJudged, yes);
    EXPECT_EQ(g.currentPlayer, 2);
    EXPECT_EQ(g.redrawHumanHand, no);
    EXPECT_EQ(g.hands[1][1], G(1));
    EXPECT_EQ(g.hands[1][2], G(7));
    EXPECT_EQ(g.hands[1][3], G(8));
    EXPECT_EQ(g.handCount2, 3 + c.cardsPlayerTwoGets);
    EXPECT_EQ(g.stockCount, stockBefore - 2 - c.cardsPlayerTwoGets);
    EXPECT_EQ(driver::cellsText(g, 16, 79, 80), " 3");
    if (c.pendingSkip != no) {
      EXPECT_TRUE(table.anyPauseShows(20, 3, "Player 2 SKIPs this turn..."));
    }

    table.playTurn(3);
    table.playTurn(4);
    int calls = 0;
    for (const ScreenSnapshot& s : table.platform.pauseScreens) {
      if (driver::rowText(s, 20).find(" calls ") != std::string::npos) ++calls;
    }
    EXPECT_EQ(calls, 1);
  }
}

TEST(ComputerTurnKezCall, DeclaredSingleCardIsJudgedOnceAndNeverCalled) {
  test::ComputerTable table;
  test::Position p;
  p.hands[1] = {G(1)};
  p.hands[2] = {R(4), B(2), B(4)};  // lays the Red 4 without declaring
  p.hands[3] = {R(6), Y(2), Y(5)};
  p.hands[4] = {R(8), Y(6), Y(7)};
  p.top = R(3);
  table.setUp(p);
  GameState& g = table.g;
  g.kezDeclared = yes;  // Player 1 declared before laying its second-to-last card

  table.playTurn(2);
  EXPECT_EQ(g.humanKezJudged, yes);
  EXPECT_EQ(g.kezDeclared, no);  // cleared by Player 2's normal turn
  table.playTurn(3);
  table.playTurn(4);
  EXPECT_EQ(g.handCount1, 1);
  for (const ScreenSnapshot& s : table.platform.pauseScreens) {
    EXPECT_EQ(driver::rowText(s, 20).find(" calls "), std::string::npos);
  }
}

// --- Effects of a play on the next player ---------------------------------

TEST(ComputerTurnEffects, ReverseTurnsTheDirectionBeforeTheNextPlayerIsPicked) {
  struct Case {
    int before;
    int after;
    const char* shown;
    int nextAfterTwo;
  };
  for (Case c : {Case{leftDirection, rightDirection, "Right", 1},
                 Case{rightDirection, leftDirection, " Left", 3}}) {
    test::ComputerTable table;
    test::Position p;
    p.hands[2] = {R(reverseFace), B(1), B(2)};
    p.top = R(3);
    table.setUp(p);
    GameState& g = table.g;
    g.direction = c.before;
    table.playTurn(2);
    EXPECT_EQ(g.discardPile[g.discardCount], R(reverseFace));
    EXPECT_EQ(g.direction, c.after);
    EXPECT_EQ(g.reversePlayed, no);
    EXPECT_EQ(driver::cellsText(g, 12, 25, 29), c.shown);
    int next = g.currentPlayer;
    nextPlayer(g.direction, next);
    EXPECT_EQ(next, c.nextAfterTwo);
  }
}

TEST(ComputerTurnEffects, SkipLeavesTheNextPlayerAnnouncingOnly) {
  test::ComputerTable table;
  test::Position p;
  p.hands[2] = {R(skipFace), B(1), B(2)};
  p.hands[3] = {R(5), R(6)};
  p.top = R(3);
  table.setUp(p);
  GameState& g = table.g;
  table.playTurn(2);
  EXPECT_EQ(g.pendingSkip, yes);
  EXPECT_EQ(g.pendingDrawTwo, no);
  EXPECT_EQ(g.pendingDrawFour, no);

  int discardBefore = g.discardCount;
  table.playTurn(3);
  EXPECT_EQ(g.pendingSkip, no);
  EXPECT_EQ(g.handCount3, 2);
  EXPECT_EQ(g.hands[3][1], R(5));
  EXPECT_EQ(g.hands[3][2], R(6));
  EXPECT_EQ(g.discardCount, discardBefore);
  const ScreenSnapshot* close = table.pauseShowing(24, 3, "Player 3's turn is complete...");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(textAt(*close, 20, 3, 27), "Player 3 SKIPs this turn...");
  EXPECT_EQ(textAt(*close, 22, 3, 10), std::string(10, ' '));
}

TEST(ComputerTurnEffects, ForcedDrawsStopAtEighteenCardsButShowEveryStep) {
  struct Case {
    int held;
    int cards;  // 2 Draw Two, 4 Wild Draw Four
    int after;
  };
  for (Case c : {Case{3, 2, 5}, Case{16, 2, 18}, Case{17, 2, 18}, Case{18, 2, 18}, Case{3, 4, 7},
                 Case{17, 4, 18}}) {
    SCOPED_TRACE("holding " + std::to_string(c.held) + ", drawing " + std::to_string(c.cards));
    test::ComputerTable table;
    test::Position p;
    p.hands[3] = unplayableOnRedThree(c.held);
    p.top = R(3);
    table.setUp(p);
    GameState& g = table.g;
    (c.cards == 2 ? g.pendingDrawTwo : g.pendingDrawFour) = yes;
    int stockBefore = g.stockCount;
    TextWatcher steps;
    steps.watch(table.platform, 22, 3, 27);

    table.playTurn(3);
    EXPECT_EQ(g.handCount3, c.after);
    EXPECT_EQ(g.stockCount, stockBefore - (c.after - c.held));
    EXPECT_EQ(driver::cellsText(g, 1, 40, 41), formatCount(c.after));
    EXPECT_EQ(g.pendingDrawTwo, no);
    EXPECT_EQ(g.pendingDrawFour, no);
    for (int k = 1; k <= c.cards; ++k) {
      std::string line =
          "Current draw card is " + std::to_string(k) + " of " + std::to_string(c.cards);
      EXPECT_EQ(steps.seen.count(line), 1u) << line;
    }
    std::string announced =
        c.cards == 2 ? "Player 3 will draw two cards..." : "Player 3 will draw four cards...";
    EXPECT_TRUE(table.anyPauseShows(20, 3, announced));
    EXPECT_FALSE(table.anyPauseShows(20, 3, "Player 3 is playing"));
  }
}

// --- The single draw --------------------------------------------------------

TEST(ComputerTurnDraw, DrawsOnceThenPlaysOrPasses) {
  struct Case {
    const char* what;
    int held;
    CardId drawn;
    bool plays;
  };
  const Case cases[] = {
      {"the drawn card fits and is laid", 2, R(7), true},
      {"the drawn card does not fit: pass", 2, G(5), false},
      {"eighteen cards still draw", 18, G(5), false},
      {"twenty-six cards draw the twenty-seventh", 26, G(5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ComputerTable table;
    test::Position p;
    p.hands[4] = unplayableOnRedThree(c.held);
    p.top = R(3);
    p.nextDraws = {c.drawn};
    table.setUp(p);
    GameState& g = table.g;
    int stockBefore = g.stockCount;
    bool arrowShown = false;
    bool backShown = false;
    table.platform.onPresent = [&](const ScreenSnapshot& s) {
      arrowShown = arrowShown || textAt(s, 22, 61, 6) == "----->";
      backShown = backShown || textAt(s, 22, 74, 3) == "Kez";
    };

    table.playTurn(4);
    EXPECT_EQ(g.stockCount, stockBefore - 1);
    EXPECT_TRUE(table.anyPauseShows(22, 3, "Player 4 cannot play and will draw a card..."));
    EXPECT_TRUE(arrowShown);
    EXPECT_TRUE(backShown);
    EXPECT_EQ(g.handCount4, c.held + (c.plays ? 0 : 1));
    EXPECT_EQ(driver::cellsText(g, 5, 75, 76), formatCount(g.handCount4));
    EXPECT_EQ(g.discardPile[g.discardCount], c.plays ? c.drawn : R(3));
    const ScreenSnapshot* close = table.pauseShowing(24, 3, "Player 4's turn is complete...");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(textAt(*close, 22, 3, 44),
              c.plays ? "Player 4 played this card  --->" + std::string(13, ' ')
                      : std::string("Player 4 cannot play and passes this turn..."));
    EXPECT_EQ(g.kezDeclared, no);  // laying from three cards declares nothing
  }
}

TEST(ComputerTurnDraw, TwentySevenCardsPassWithoutDrawing) {
  test::ComputerTable table;
  test::Position p;
  p.hands[4] = unplayableOnRedThree(27);
  p.top = R(3);
  table.setUp(p);
  GameState& g = table.g;
  int stockBefore = g.stockCount;
  CardId stockTop = g.stock[g.stockCount];
  table.playTurn(4);
  EXPECT_EQ(g.handCount4, 27);
  EXPECT_EQ(g.workCount, 27);
  EXPECT_EQ(g.stockCount, stockBefore);
  EXPECT_EQ(g.stock[g.stockCount], stockTop);
  EXPECT_FALSE(table.anyPauseShows(22, 3, "Player 4 cannot play and will draw"));
  EXPECT_TRUE(table.anyPauseShows(22, 3, "Player 4 cannot play and passes this turn..."));
}

TEST(ComputerTurnDraw, EmptiedStockIsRebuiltAndTheCountShownStaysTrue) {
  test::ComputerTable table;
  test::Position p;
  p.hands[1] = {Y(1), Y(2), Y(4)};
  p.hands[2] = {B(1), B(2)};
  p.hands[3] = {Y(5)};
  p.hands[4] = {Y(6)};
  p.top = R(3);
  p.nextDraws = {G(5)};
  p.stockSize = 1;
  table.setUp(p);
  GameState& g = table.g;
  table.playTurn(2);
  EXPECT_EQ(g.handCount2, 3);
  const ScreenSnapshot* drawn =
      table.pauseShowing(22, 3, "Player 2 cannot play and will draw a card...");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(textAt(*drawn, 5, 6, 2), " 3");
  EXPECT_EQ(driver::cellsText(g, 5, 6, 7), " 3");
  EXPECT_EQ(g.discardCount, 1);
  EXPECT_EQ(g.stockCount, 107 - 3 - 3 - 1 - 1);
}

// --- Kez declarations of the computer players ------------------------------

TEST(ComputerTurnDeclaration, LayingFromTwoCardsDeclaresAtTheClose) {
  test::ComputerTable table;
  test::Position p;
  p.hands[2] = {R(5), B(1)};
  p.top = R(3);
  table.setUp(p);
  GameState& g = table.g;
  table.playTurn(2);
  EXPECT_EQ(g.kezDeclared, yes);
  EXPECT_EQ(g.handCount2, 1);
  // The whole announcement, name and words, blinks.
  const std::string text = "Player 2 declares Kez...";
  EXPECT_EQ(driver::cellsText(g, 21, 3, 2 + static_cast<int>(text.size())), text);
  EXPECT_TRUE(test::attributesAre(g, 21, 3, 2 + static_cast<int>(text.size()), kezAttribute));
  EXPECT_EQ(driver::attributeAt(g, 21, 3 + static_cast<int>(text.size())), 0x11);
}

TEST(ComputerTurnDeclaration, SkippedPlayerWithOneCardShowsTheDeclarationStillStanding) {
  struct Case {
    const char* what;
    std::vector<CardId> hand;
    int declared;
    bool shown;
  };
  const Case cases[] = {
      {"one card, declaration standing", {B(1)}, yes, true},
      {"one card, no declaration", {B(1)}, no, false},
      {"three cards, declaration standing", {B(1), B(2), B(4)}, yes, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ComputerTable table;
    test::Position p;
    p.hands[3] = c.hand;
    p.top = R(3);
    table.setUp(p);
    GameState& g = table.g;
    g.pendingSkip = yes;
    g.kezDeclared = c.declared;
    table.playTurn(3);
    EXPECT_EQ(g.kezDeclared, c.declared);
    EXPECT_EQ(driver::cellsText(g, 21, 3, 26),
              c.shown ? "Player 3 declares Kez..." : std::string(24, ' '));
  }
}

TEST(ComputerTurnClose, LastCardClosesNormally) {
  test::ComputerTable table;
  test::Position p;
  p.hands[2] = {R(5)};
  p.top = R(3);
  table.setUp(p);
  GameState& g = table.g;
  table.playTurn(2);
  EXPECT_EQ(g.workCount, 0);
  EXPECT_EQ(g.handCount2, 0);
  EXPECT_EQ(g.discardPile[g.discardCount], R(5));
  EXPECT_EQ(driver::cellsText(g, 24, 3, 32), "Player 2's turn is complete...");
  EXPECT_EQ(driver::cellsText(g, 5, 6, 7), " 0");
  for (int row = 6; row <= 10; ++row)
    EXPECT_TRUE(test::attributesAre(g, row, 2, 10, blankAttribute));
  EXPECT_EQ(g.spinnerPhase, 0);
  EXPECT_EQ(g.activePlayerName, "Player 2");
}

// --- Screen ------------------------------------------------------------------

TEST(ComputerTurnScreen, TurnMarkerBlinksDuringTheTurnAndIsErasedAfter) {
  struct Case {
    int player;
    int row;
    int column;
  };
  for (Case c : {Case{2, 11, 6}, Case{3, 7, 40}, Case{4, 11, 75}}) {
    SCOPED_TRACE("Player " + std::to_string(c.player));
    test::ComputerTable table;
    test::Position p;
    p.hands[c.player] = {B(1), B(2)};
    p.top = R(3);
    table.setUp(p);
    table.playTurn(c.player);
    ASSERT_FALSE(table.platform.pauseScreens.empty());
    for (const ScreenSnapshot& s : table.platform.pauseScreens) {
      EXPECT_EQ(test::characterOn(s, c.row, c.column), 207);
      EXPECT_EQ(test::attributeOn(s, c.row, c.column), 0x9C);
    }
    EXPECT_EQ(driver::characterAt(table.g, c.row, c.column), ' ');
    EXPECT_EQ(driver::attributeAt(table.g, c.row, c.column), blankAttribute);
  }
}

TEST(ComputerTurnScreen, MessagesOfAWildPlayStandAtTheirCells) {
  test::ComputerTable table;
  test::Position p;
  p.hands[2] = {B(1), B(2), W()};
  p.top = R(5);
  table.setUp(p);
  GameState& g = table.g;
  std::vector<int> spinner;
  table.platform.onPresent = [&spinner](const ScreenSnapshot& s) {
    if (test::characterOn(s, 20, 44) != '[' || test::characterOn(s, 20, 46) != ']') return;
    int ch = test::characterOn(s, 20, 45);
    if (spinner.empty() || spinner.back() != ch) spinner.push_back(ch);
  };
  table.playTurn(2);

  EXPECT_EQ(g.chosenColor, blue);
  const ScreenSnapshot* close = table.pauseShowing(24, 3, "Player 2's turn is complete...");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(textAt(*close, 20, 3, 38), "Player 2 is playing - just a moment...");
  EXPECT_EQ(textAt(*close, 22, 3, 31), "Player 2 played this card  --->");
  EXPECT_EQ(textAt(*close, 23, 3, 17), "New color is Blue");
  EXPECT_EQ(test::attributeOn(*close, 23, 3), normalAttribute);
  for (int column = 16; column <= 19; ++column)
    EXPECT_EQ(test::attributeOn(*close, 23, column), 0x1B);
  EXPECT_EQ(test::characterOn(*close, 20, 71), 218);  // the card laid, face up
  EXPECT_EQ(textAt(*close, 22, 73, 4), "Wild");
  EXPECT_EQ(textAt(*close, 20, 44, 3), "   ");  // the spinner is gone at the close
  EXPECT_EQ(test::attributeOn(*close, 20, 44), blankAttribute);
  EXPECT_EQ(g.spinnerPhase, 0);

  // The spinner turns through its four characters in order.
  ASSERT_GE(spinner.size(), 8u);
  const int order[] = {196, '\\', '|', '/'};
  int start = 0;
  while (order[start] != spinner[0]) ++start;
  for (std::size_t i = 0; i < spinner.size(); ++i)
    EXPECT_EQ(spinner[i], order[(start + i) % 4]) << i;
}

TEST(ComputerTurnScreen, AWaitOfTwoHundredStepsLastsAboutFourTenthsOfASecond) {
  test::ComputerTable table;
  test::Position p;
  p.hands[2] = {B(1)};
  p.top = R(3);
  table.setUp(p);
  long before = table.platform.nowMilliseconds;
  spinnerSteps(table.g, spinnerWaitSteps);
  long took = table.platform.nowMilliseconds - before;
  EXPECT_GE(took, 300);
  EXPECT_LE(took, 500);
}

// --- Input during the turn -------------------------------------------------

TEST(ComputerTurnInput, OverlaysDuringTheTurnLeaveTheTurnAndTableAsWithoutThem) {
  auto position = [] {
    test::Position p;
    p.hands[1] = {Y(1), Y(2)};
    p.hands[2] = {B(1), B(2)};
    p.top = R(3);
    p.nextDraws = {R(7)};
    return p;
  };
  test::ComputerTable plain(7);
  plain.setUp(position());
  plain.playTurn(2);

  struct Case {
    const char* what;
    std::string key;
  };
  const Case cases[] = {{"F1, the help page", extendedKey(59)},
                        {"F2, the scoresheet", extendedKey(60)},
                        {"X, the boss screen", "x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ComputerTable overlaid(7);
    overlaid.platform.pointerDriverPresent = true;
    detectMouse(overlaid.g);
    overlaid.g.firstInputPending = no;
    overlaid.setUp(position());
    showPointer(overlaid.g);
    overlaid.platform.pointerShows = 0;
    bool tableHidden = false;
    bool pointerSeen = false;
    overlaid.platform.onPresent = [&](const ScreenSnapshot& s) {
      if (test::characterOn(s, 19, 1) != 201) tableHidden = true;  // the message frame's corner
      if (overlaid.platform.pointerIsShown) pointerSeen = true;
    };
    overlaid.platform.typeKeyAt(300, c.key);
    overlaid.platform.typeKeyAt(20000, " ");
    overlaid.playTurn(2);

    EXPECT_TRUE(tableHidden);
    EXPECT_TRUE(overlaid.platform.scriptEmpty());
    EXPECT_FALSE(pointerSeen);
    EXPECT_EQ(overlaid.platform.pointerShows, 0);
    EXPECT_FALSE(overlaid.platform.pointerIsShown);
    EXPECT_TRUE(test::sameScreen(plain.g.console.cells, overlaid.g.console.cells));
    EXPECT_EQ(overlaid.g.hands, plain.g.hands);
    EXPECT_EQ(overlaid.g.discardPile[overlaid.g.discardCount], R(7));
    EXPECT_EQ(overlaid.g.handCount2, 2);
  }
}

}  // namespace
}  // namespace kez
