#include "players/human_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/model/card.h"
#include "driver/invariants.h"
#include "platform/headless/headless_platform.h"
#include "support/screen_text.h"
#include "support/scripted_turn.h"

namespace kez {
namespace {

using driver::cellsText;
using test::attributesAre;
using test::clickOn;
using test::key;
using test::Step;
using test::TurnTable;

const CardId redFive = test::numberCard(red, 5);

void expectTurnEnded(TurnTable& t, const std::string& ended) {
  EXPECT_EQ(ended, "");
  EXPECT_EQ(driver::cardInvariantViolations(t.g), "");
  EXPECT_EQ(driver::handLimitViolations(t.g), "");
  EXPECT_EQ(t.g.redrawHumanHand, no);
}

TEST(HumanPrompt, TextColoursAndCommandWordsAtTheirColumns) {
  TurnTable t(test::unmatchedNumberCards(redFive, 7), redFive);
  expectTurnEnded(t, t.playTurn({key("Q")}));
  const GameState& g = t.g;
  EXPECT_EQ(cellsText(g, 20, 3, 70),
            "Ann, please play a card (1 - 7) or         Draw, Pass, Kez, Quit    ");
  EXPECT_TRUE(attributesAre(g, 20, 3, 27, 0x1F));   // "Ann, please play a card ("
  EXPECT_TRUE(attributesAre(g, 20, 28, 32, 0x1D));  // "1 - 7"
  EXPECT_TRUE(attributesAre(g, 20, 33, 37, 0x1F));  // ") or "
  for (int column : {46, 52, 58, 63}) EXPECT_TRUE(attributesAre(g, 20, column, column, 0x1D));
  for (auto [first, last] : {std::pair{47, 51}, {53, 57}, {59, 62}, {64, 66}}) {
    EXPECT_TRUE(attributesAre(g, 20, first, last, 0x1F));
  }
}

TEST(HumanPrompt, ATenCharacterNameWithTwoDigitCountEndsBeforeTheCommandWords) {
  TurnTable t(test::unmatchedNumberCards(redFive, 12), redFive);
  t.g.playerName = "Abcdefghij";
  expectTurnEnded(t, t.playTurn({key("Q")}));
  EXPECT_EQ(cellsText(t.g, 20, 3, 45), "Abcdefghij, please play a card (1 - 12) or ");
  EXPECT_EQ(cellsText(t.g, 20, 46, 66), "Draw, Pass, Kez, Quit");
}

TEST(HumanTurn, QuitEndsTheTurnWithOnlyTheClosingMessage) {
  TurnTable t(test::unmatchedNumberCards(redFive, 7), redFive);
  expectTurnEnded(t, t.playTurn({key("q")}));
  EXPECT_EQ(t.g.lastKey, "Q");
  EXPECT_EQ(t.atPauses(24), std::vector<std::string>{"Ann's turn is complete..."});
  for (int row : {21, 22, 23}) EXPECT_EQ(cellsText(t.g, row, 2, 79), std::string(78, ' '));
  EXPECT_EQ(t.g.handCount1, 7);
}

TEST(HumanTurn, SkippedTurnShowsTheSkipAndTheCloseOnly) {
  TurnTable t({test::numberCard(blue, 3)}, redFive);
  t.g.pendingSkip = yes;
  t.g.kezDeclared = yes;  // one card and the flag set: still no announcement
  expectTurnEnded(t, t.playTurn({}));
  EXPECT_EQ(cellsText(t.g, 20, 2, 30), " Ann SKIPs this turn...      ");
  for (int row : {21, 22, 23}) EXPECT_EQ(cellsText(t.g, row, 2, 79), std::string(78, ' '));
  EXPECT_EQ(test::trimmedCells(t.g.console.cells, 24, 3, 70), "Ann's turn is complete...");
  EXPECT_EQ(t.g.pendingSkip, no);
  EXPECT_TRUE(t.waitsIn(commandContext).empty());
}

struct ForcedDrawCase {
  const char* name;
  bool drawFour;
  int cardsHeld;
  std::string announcement;
  std::string lastDrawLine;  // row 21 at the close: the last draw number shown
  int cardsAfter;
};

TEST(HumanTurn, ForcedDrawsStopAtEighteenCards) {
  const ForcedDrawCase cases[] = {
      {"two from 7", false, 7, "Ann will draw two cards...", "Current draw card is 2 of 2", 9},
      {"two from 17", false, 17, "Ann will draw two cards...", "Current draw card is 1 of 2", 18},
      {"four from 7", true, 7, "Ann will draw four cards...", "Current draw card is 4 of 4", 11},
      {"four from 16", true, 16, "Ann will draw four cards...", "Current draw card is 2 of 4", 18},
      {"four from 18", true, 18, "Ann will draw four cards...", "", 18},
  };
  for (const ForcedDrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    TurnTable t(test::unmatchedNumberCards(redFive, c.cardsHeld), redFive);
    (c.drawFour ? t.g.pendingDrawFour : t.g.pendingDrawTwo) = yes;
    expectTurnEnded(t, t.playTurn({}));
    EXPECT_EQ(t.g.handCount1, c.cardsAfter);
    EXPECT_EQ(test::trimmedCells(t.g.console.cells, 20, 3, 70), c.announcement);
    EXPECT_EQ(test::trimmedCells(t.g.console.cells, 21, 3, 70), c.lastDrawLine);
    EXPECT_EQ(t.g.pendingDrawTwo, no);
    EXPECT_EQ(t.g.pendingDrawFour, no);
    EXPECT_TRUE(t.waitsIn(commandContext).empty());
  }
}

TEST(HumanTurn, ADrawnCardIsShownOnceForEveryDrawNumber) {
  TurnTable t(test::unmatchedNumberCards(redFive, 16), redFive);
  t.g.pendingDrawFour = yes;
  expectTurnEnded(t, t.playTurn({}));
  // Two draws, each shown with its pause, then the closing pause.
  EXPECT_EQ(t.atPauses(21),
            (std::vector<std::string>{"Current draw card is 1 of 4", "Current draw card is 2 of 4",
                                      "Current draw card is 2 of 4"}));
}

struct CommandCase {
  const char* name;
  int cardsHeld;
  int cardsAfter;
  std::vector<Step> steps;
  std::vector<std::string> repliesAtPauses;  // row 22 at every pause, the close last
};

const std::string drawnCard = "Here is the card you have drawn   ----->";

TEST(HumanTurn, CommandsAndTheirReplies) {
  // clang-format off
  const CommandCase cases[] = {
      // The cards held before and after the turn, the keys typed, then row 22 at every pause.
      // name                                               in  out keys
      {"pass before drawing",                               7,  7,  {key("P"), key("Q")},
       {"Ann, you must draw at least once before you can pass...", ""}},
      {"draw then pass",                                    7,  8,  {key("d"), key("p")},
       {drawnCard, "Ann passes this turn..."}},
      {"draw twice",                                        7,  8,  {key("D"), key("D"), key("Q")},
       {drawnCard, "Ann, you have already drawn - play or pass...", ""}},
      {"draw at eighteen",                                  18, 18, {key("D"), key("P")},
       {"Ann, you cannot draw any more cards and must pass...", "Ann passes this turn..."}},
      {"kez with three cards",                              3,  3,  {key("K"), key("Q")},
       {"Ann, you cannot declare Kez at this time...", ""}},
      {"kez with two cards, twice",                         2,  2,  {key("k"), key("K"), key("Q")},
       {"Kez will be declared - please play a card...", "Ann, you have already declared Kez - please play a card...", ""}},
      {"card 0 and card 8 of seven",                        7,  7,  {key("0"), key("8"), key("Q")},
       {"Invalid play...", "Invalid play...", ""}},
      {"bare M from the key and from the Right cursor key", 7,  7,  {key("M"), key(extendedKey(77)), key("Q")},
       {"Invalid play...", "Invalid play...", ""}},
      {"13 of twelve",                                      12, 12, {key("1"), key("3"), key("Q")},
       {"Invalid play...", ""}},
      {"00 of twelve",                                      12, 12, {key("0"), key("0"), key("Q")},
       {"Invalid play...", ""}},
      // The pending 1 is forgotten: the 5 after the draw starts a new number.
      {"first digit then draw",                             12, 13, {key("1"), key("D"), key("5"), key("Q")},
       {drawnCard, ""}},
      {"ignored keys",                                      7,  7,  {key("x"), key("e"), key("Y"), key("B"), key("Q")},
       {""}},
  };
  // clang-format on
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    TurnTable t(test::unmatchedNumberCards(redFive, c.cardsHeld), redFive);
    expectTurnEnded(t, t.playTurn(c.steps));
    EXPECT_EQ(t.atPauses(22), c.repliesAtPauses);
    EXPECT_EQ(t.g.handCount1, c.cardsAfter);
    EXPECT_EQ(t.g.discardCount, 1);
    EXPECT_TRUE(t.script.empty());
  }
}

TEST(HumanTurn, KezDeclaredIsClearedAtTheStartOfANormalTurn) {
  TurnTable t(test::unmatchedNumberCards(redFive, 2), redFive);
  t.g.kezDeclared = yes;  // left by the player before
  t.g.humanHasDrawn = yes;
  t.g.humanKezJudged = yes;
  expectTurnEnded(t, t.playTurn({key("K"), key("P"), key("Q")}));
  EXPECT_EQ(t.atPauses(22), (std::vector<std::string>{
                                "Kez will be declared - please play a card...",
                                "Ann, you must draw at least once before you can pass...", ""}));
  EXPECT_EQ(t.g.humanKezJudged, no);
}

struct NamingCase {
  const char* name;
  int cardsHeld;
  std::vector<Step> steps;
  int chosen;
};

TEST(HumanTurn, CardNumbersOfOneAndTwoDigits) {
  const NamingCase cases[] = {
      {"7 of seven", 7, {key("7")}, 7},
      {"1 of seven", 7, {key("1")}, 1},
      {"12 of twelve", 12, {key("1"), key("2")}, 12},
      {"05 of twelve", 12, {key("0"), key("5")}, 5},
      {"10 of eighteen", 18, {key("1"), key("0")}, 10},
  };
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TurnTable t(test::unmatchedNumberCards(redFive, c.cardsHeld), redFive);
    t.g.verifyPlays = yes;
    std::vector<Step> steps = c.steps;
    steps.push_back(key("N"));
    steps.push_back(key("Q"));
    expectTurnEnded(t, t.playTurn(steps));
    EXPECT_EQ(t.g.chosenIndex, c.chosen);
    ASSERT_EQ(t.waitsIn(yesNoContext).size(), 1u);
    EXPECT_EQ(test::trimmedCells(t.waitsIn(yesNoContext)[0].screen, 22, 3, 70),
              "Ann, do you want to play this card? (Y/N) -->");
  }
}

// With the mouse in use the pointer shows at every question and never
// during a pause; a card and a command can be named by clicking.
TEST(HumanTurn, PointerShowsOnlyWhileACommandIsAwaited) {
  TurnTable t(test::unmatchedNumberCards(redFive, 12), redFive);
  t.useMouse();
  // A first digit, then a click on the last card, on Draw and on Pass.
  expectTurnEnded(
      t, t.playTurn({key("1"), clickOn(16, 4 * 12 + 6), clickOn(20, 47), clickOn(20, 53)}));
  EXPECT_EQ(t.atPauses(22),
            (std::vector<std::string>{"Invalid play...", drawnCard, "Ann passes this turn..."}));
  EXPECT_EQ(t.g.chosenIndex, 12);
  EXPECT_EQ(t.g.handCount1, 13);
  ASSERT_FALSE(t.waits.empty());
  for (const test::Wait& wait : t.waits)
    EXPECT_EQ(wait.pointerShown, wait.context != noInputContext);
  EXPECT_FALSE(t.game.platform.pointerIsShown);
}

}  // namespace
}  // namespace kez
