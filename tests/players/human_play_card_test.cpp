#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/model/card.h"
#include "driver/invariants.h"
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
const CardId redSeven = test::numberCard(red, 7);
const CardId blueThree = test::numberCard(blue, 3);

// Six cards that match nothing on a red 5, and the given ones.
std::vector<CardId> handWith(const std::vector<CardId>& cards) {
  std::vector<CardId> hand = cards;
  for (CardId card : test::unmatchedNumberCards(redFive, 6 + static_cast<int>(cards.size()))) {
    bool given = std::find(cards.begin(), cards.end(), card) != cards.end();
    if (!given && hand.size() < cards.size() + 6) hand.push_back(card);
  }
  return hand;
}

std::vector<Step> then(std::vector<Step> first, const std::vector<Step>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

std::vector<Step> naming(const TurnTable& t, CardId card) {
  return test::placeKeys(t.placeOf(card), t.g.handCount1);
}

void expectTurnEnded(TurnTable& t, const std::string& ended) {
  EXPECT_EQ(ended, "");
  EXPECT_EQ(driver::cardInvariantViolations(t.g), "");
  EXPECT_EQ(driver::handLimitViolations(t.g), "");
}

CardId topCard(const GameState& g) { return g.discardPile[g.discardCount]; }

TEST(HumanPlayCard, WithoutVerificationAPlayableCardIsLaidAtOnce) {
  TurnTable t(handWith({redSeven}), redFive);
  t.g.beepOnPlay = yes;
  expectTurnEnded(t, t.playTurn(naming(t, redSeven)));
  EXPECT_EQ(topCard(t.g), redSeven);
  EXPECT_EQ(t.g.discardCount, 2);
  EXPECT_EQ(t.g.handCount1, 6);
  EXPECT_EQ(t.placeOf(redSeven), 0);
  EXPECT_EQ(t.game.platform.beeps, 1);
  EXPECT_TRUE(t.waitsIn(yesNoContext).empty());
  EXPECT_EQ(t.atPauses(22), std::vector<std::string>{"Ann played this card  --->"});
  EXPECT_EQ(driver::characterAt(t.g, 21, 72), '7');  // the picture beside the arrow
  EXPECT_EQ(driver::attributeAt(t.g, 20, 71), 0x74);
}

TEST(HumanPlayCard, WithoutVerificationAnUnplayableCardIsRefusedAtOnce) {
  TurnTable t(handWith({blueThree}), redFive);
  t.g.beepOnPlay = yes;
  HandRow before = t.g.hands[1];
  expectTurnEnded(t, t.playTurn(then(naming(t, blueThree), {key("Q")})));
  EXPECT_EQ(t.atPauses(22), (std::vector<std::string>{"Invalid play...", ""}));
  EXPECT_EQ(t.g.hands[1], before);
  EXPECT_EQ(t.g.discardCount, 1);
  EXPECT_EQ(t.game.platform.beeps, 0);
  EXPECT_TRUE(t.waitsIn(yesNoContext).empty());
}

TEST(HumanPlayCard, ConfirmationLiftsTheCardAndNoLeavesTheHandAsItWas) {
  TurnTable t(handWith({redSeven}), redFive);
  t.g.verifyPlays = yes;
  int place = t.placeOf(redSeven);
  HandRow before = t.g.hands[1];
  ScreenSnapshot shownBefore = t.g.console.cells;
  expectTurnEnded(t, t.playTurn(then(naming(t, redSeven), {key("n"), key("Q")})));
  ASSERT_EQ(t.waitsIn(yesNoContext).size(), 1u);
  const ScreenSnapshot question = t.waitsIn(yesNoContext)[0].screen;
  EXPECT_EQ(test::trimmedCells(question, 22, 3, 70),
            "Ann, do you want to play this card? (Y/N) -->");
  EXPECT_EQ(test::trimmedCells(question, 13, 4 * place - 1, 4 * place), "");  // lifted out
  int other = place == 1 ? 2 : 1;  // the other cards stay with their labels
  EXPECT_EQ(test::trimmedCells(question, 13, 4 * other - 1, 4 * other),
            " " + std::to_string(other));
  EXPECT_EQ(test::trimmedCells(question, 21, 72, 72), "7");  // its picture
  EXPECT_EQ(t.g.hands[1], before);
  EXPECT_EQ(t.g.discardCount, 1);
  for (int row = 13; row <= 18; ++row) {
    EXPECT_EQ(driver::rowText(t.g, row), driver::rowText(shownBefore, row)) << "row " << row;
  }
}

TEST(HumanPlayCard, ConfirmedUnplayableCardIsStillRefused) {
  TurnTable t(handWith({blueThree}), redFive);
  t.g.verifyPlays = yes;
  HandRow before = t.g.hands[1];
  expectTurnEnded(t, t.playTurn(then(naming(t, blueThree), {key("y"), key("Q")})));
  EXPECT_EQ(t.waitsIn(yesNoContext).size(), 1u);
  EXPECT_EQ(t.atPauses(22), (std::vector<std::string>{"Invalid play...", ""}));
  EXPECT_EQ(t.g.hands[1], before);
}

TEST(HumanPlayCard, WildDrawFourWithACardOfTheColourIsRefusedBeforeAnyColour) {
  TurnTable t(handWith({redSeven, test::wildDrawFourCard}), redFive);
  t.g.verifyPlays = yes;
  HandRow before = t.g.hands[1];
  expectTurnEnded(t, t.playTurn(then(naming(t, test::wildDrawFourCard), {key("Y"), key("Q")})));
  EXPECT_EQ(t.waitsIn(yesNoContext).size(), 1u);
  EXPECT_TRUE(t.waitsIn(colorContext).empty());
  EXPECT_EQ(t.atPauses(22), (std::vector<std::string>{
                                "Invalid play - you hold card(s) of the current color...", ""}));
  EXPECT_EQ(t.g.hands[1], before);
  EXPECT_EQ(t.g.chosenColor, 0);
}

struct LegalityCase {
  const char* name;
  CardId top;
  int chosenColor;  // named for a wild card on top
  std::vector<CardId> hand;
  CardId card;
  std::vector<Step> colourSteps;  // for a wild card that is laid
  std::string refusal;            // "" when the card is laid
};

TEST(HumanPlayCard, LegalityAgainstTheColourAndFaceInForce) {
  using test::wildCard;
  const std::string invalid = "Invalid play...";
  const std::string holdsColour = "Invalid play - you hold card(s) of the current color...";
  const CardId wd4 = test::wildDrawFourCard;
  const CardId blueFive = test::numberCard(blue, 5);
  const CardId greenThree = test::numberCard(green, 3);
  const CardId redDrawTwo = test::drawTwoCard(red);
  const CardId blueDrawTwo = test::drawTwoCard(blue);
  const std::vector<Step> blueYes = {key("B"), key("Y")};  // a colour named, and confirmed
  const std::vector<Step> greenYes = {key("G"), key("Y")};
  // clang-format off
  const LegalityCase cases[] = {
      // name                                             top         named  hand                  card         colour    refusal
      {"same colour",                                     redFive,    0,     {redSeven},           redSeven,    {},       ""},
      {"same face",                                       redFive,    0,     {blueFive},           blueFive,    {},       ""},
      {"neither",                                         redFive,    0,     {blueThree},          blueThree,   {},       invalid},
      {"draw two on draw two",                            redDrawTwo, 0,     {blueDrawTwo},        blueDrawTwo, {},       ""},
      {"wild while holding the colour",                   redFive,    0,     {redSeven, wildCard}, wildCard,    blueYes,  ""},
      {"wild draw four holding the colour",               redFive,    0,     {redSeven, wd4},      wd4,         {},       holdsColour},
      {"wild draw four without the colour",               redFive,    0,     {blueThree, wd4},     wd4,         greenYes, ""},
      {"named colour on a wild",                          wildCard,   green, {greenThree},         greenThree,  {},       ""},
      {"other colour on a wild",                          wildCard,   green, {redSeven},           redSeven,    {},       invalid},
      {"wild draw four on one, holding the named colour", wd4 + 1,    blue,  {blueThree, wd4},     wd4,         {},       holdsColour},
  };
  // clang-format on
  for (const LegalityCase& c : cases) {
    SCOPED_TRACE(c.name);
    TurnTable t(handWith(c.hand), c.top);
    t.g.chosenColor = c.chosenColor;
    t.redraw();
    std::vector<Step> steps = then(naming(t, c.card), c.colourSteps);
    if (!c.refusal.empty()) steps.push_back(key("Q"));
    expectTurnEnded(t, t.playTurn(steps));
    if (c.refusal.empty()) {
      EXPECT_EQ(topCard(t.g), c.card);
      EXPECT_EQ(t.placeOf(c.card), 0);
    } else {
      EXPECT_EQ(t.atPauses(22).front(), c.refusal);
      EXPECT_EQ(topCard(t.g), c.top);
      EXPECT_NE(t.placeOf(c.card), 0);
    }
  }
}

TEST(HumanPlayCard, ColourNamedThenRejectedThenAnotherConfirmed) {
  TurnTable t(handWith({test::wildCard}), redFive);
  expectTurnEnded(
      t, t.playTurn(then(naming(t, test::wildCard), {key("g"), key("N"), key("r"), key("Y")})));
  EXPECT_EQ(t.g.chosenColor, red);
  EXPECT_EQ(topCard(t.g), test::wildCard);
  EXPECT_EQ(cellsText(t.g, 23, 3, 18), "New color is Red");
  EXPECT_TRUE(attributesAre(t.g, 23, 3, 15, 0x1F));
  EXPECT_TRUE(attributesAre(t.g, 23, 16, 18, 0x14));

  std::vector<test::Wait> colourQuestions = t.waitsIn(colorContext);
  std::vector<test::Wait> confirmations = t.waitsIn(yesNoContext);
  ASSERT_EQ(colourQuestions.size(), 2u);
  ASSERT_EQ(confirmations.size(), 2u);
  const ScreenSnapshot& ask = colourQuestions[0].screen;
  EXPECT_EQ(test::trimmedCells(ask, 22, 3, 70),
            "Ann, select new color" + std::string(8, ' ') + "Blue, Green, Red, Yellow");
  for (int column : {32, 38, 45, 50}) EXPECT_EQ(test::attributeIn(ask, 22, column), 0x1D);
  EXPECT_EQ(test::attributeIn(ask, 22, 33), 0x1F);
  const ScreenSnapshot& green = confirmations[0].screen;
  EXPECT_EQ(test::trimmedCells(green, 22, 3, 70),
            "Ann, new color will be Green, correct? (Y/N) -->");
  EXPECT_EQ(test::attributeIn(green, 22, 25), 0x1F);
  for (int column = 26; column <= 30; ++column)
    EXPECT_EQ(test::attributeIn(green, 22, column), 0x1A);
  EXPECT_EQ(test::attributeIn(green, 22, 31), 0x1F);
  EXPECT_EQ(test::trimmedCells(confirmations[1].screen, 22, 3, 70),
            "Ann, new color will be Red, correct? (Y/N) -->");
}

struct EffectCase {
  const char* name;
  CardId top;
  int chosenColor;
  CardId card;
  std::vector<Step> colourSteps;
  int directionBefore;
  int directionAfter;
  std::string directionShown;
  int pendingDrawTwo, pendingSkip, pendingDrawFour, chosenAfter;
};

TEST(HumanPlayCard, EffectsOfTheCardLaid) {
  const int left = leftDirection;
  const int right = rightDirection;
  const std::vector<Step> blueYes = {key("B"), key("Y")};
  const CardId reverse = test::reverseCard(red);
  const CardId drawTwo = test::drawTwoCard(red);
  const CardId skip = test::skipCard(red);
  const CardId yellowTwo = test::numberCard(yellow, 2);
  using test::wildCard;
  using test::wildDrawFourCard;
  // clang-format off
  const EffectCase cases[] = {
      // direction from and to; two, skip, four: the draw two, skip and draw four left pending
      // name                                     top       named   card              colour   from   to     shown    two  skip four named after
      {"reverse turns Left to Right",             redFive,  0,      reverse,          {},      left,  right, "Right", no,  no,  no,  0},
      {"reverse turns Right to Left",             redFive,  0,      reverse,          {},      right, left,  " Left", no,  no,  no,  0},
      {"draw two",                                redFive,  0,      drawTwo,          {},      left,  left,  " Left", yes, no,  no,  0},
      {"skip",                                    redFive,  0,      skip,             {},      left,  left,  " Left", no,  yes, no,  0},
      {"wild draw four",                          redFive,  0,      wildDrawFourCard, blueYes, left,  left,  " Left", no,  no,  yes, blue},
      {"a coloured card clears the named colour", wildCard, yellow, yellowTwo,        {},      left,  left,  " Left", no,  no,  no,  0},
  };
  // clang-format on
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.name);
    TurnTable t(handWith({c.card}), c.top);
    t.g.chosenColor = c.chosenColor;
    t.g.direction = c.directionBefore;
    t.redraw();
    expectTurnEnded(t, t.playTurn(then(naming(t, c.card), c.colourSteps)));
    EXPECT_EQ(topCard(t.g), c.card);
    EXPECT_EQ(t.g.direction, c.directionAfter);
    EXPECT_EQ(cellsText(t.g, 12, 25, 29), c.directionShown);
    EXPECT_EQ(t.g.reversePlayed, no);
    EXPECT_EQ(t.g.pendingDrawTwo, c.pendingDrawTwo);
    EXPECT_EQ(t.g.pendingSkip, c.pendingSkip);
    EXPECT_EQ(t.g.pendingDrawFour, c.pendingDrawFour);
    EXPECT_EQ(t.g.chosenColor, c.chosenAfter);
  }
}

struct KezCase {
  const char* name;
  std::vector<Step> before;  // commands before the card is named
  std::string announcement;  // row 21 at the close
};

TEST(HumanPlayCard, SecondToLastCardAfterDeclaringIsAnnounced) {
  const KezCase cases[] = {
      {"declared", {key("K")}, "Ann declares Kez..."},
      {"not declared", {}, ""},
  };
  for (const KezCase& c : cases) {
    SCOPED_TRACE(c.name);
    TurnTable t({redSeven, blueThree}, redFive);
    expectTurnEnded(t, t.playTurn(then(c.before, naming(t, redSeven))));
    EXPECT_EQ(t.g.handCount1, 1);
    EXPECT_EQ(test::trimmedCells(t.g.console.cells, 21, 3, 70), c.announcement);
    if (!c.announcement.empty()) {
      EXPECT_TRUE(attributesAre(t.g, 21, 3, 21, 0x9F));
    }
    EXPECT_EQ(test::trimmedCells(t.g.console.cells, 24, 3, 70), "Ann's turn is complete...");
  }
}

TEST(HumanPlayCard, AWildAsTheLastCardStillAsksForAColour) {
  TurnTable t({test::wildCard}, redFive);
  expectTurnEnded(t, t.playTurn({key("1"), key("b"), key("y")}));
  EXPECT_EQ(t.g.handCount1, 0);
  EXPECT_EQ(t.g.chosenColor, blue);
  EXPECT_EQ(t.waitsIn(colorContext).size(), 1u);
  EXPECT_EQ(test::trimmedCells(t.g.console.cells, 21, 3, 70), "");
  EXPECT_EQ(cellsText(t.g, 23, 3, 19), "New color is Blue");
}

TEST(HumanPlayCard, WithoutTheMouseNoButtonsPatchesOrArrow) {
  TurnTable t(handWith({test::wildCard}), redFive);
  t.g.verifyPlays = yes;
  expectTurnEnded(t, t.playTurn(then(naming(t, test::wildCard), {key("Y"), key("G"), key("Y")})));
  std::vector<test::Wait> questions = t.waitsIn(yesNoContext);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(test::trimmedCells(questions[0].screen, 22, 48, 70), "");
  EXPECT_EQ(test::trimmedCells(questions[1].screen, 22, 51, 70), "");
  ASSERT_EQ(t.waitsIn(colorContext).size(), 1u);
  const ScreenSnapshot palette = t.waitsIn(colorContext)[0].screen;
  for (int row = 20; row <= 24; ++row) {
    for (int column = 71; column <= 79; ++column) {
      EXPECT_EQ(test::attributeIn(palette, row, column), 0x11) << row << ", " << column;
    }
  }
  EXPECT_EQ(test::trimmedCells(palette, 22, 57, 70), "");
  EXPECT_EQ(t.g.chosenColor, green);
}

TEST(HumanPlayCard, WithTheMouseEveryAnswerIsAClick) {
  TurnTable t(handWith({test::wildCard}), redFive);
  t.g.verifyPlays = yes;
  t.useMouse();
  int place = t.placeOf(test::wildCard);
  int column = 4 * place - 2;  // the left edge of the card, visible for every card
  expectTurnEnded(t, t.playTurn({clickOn(15, column), clickOn(22, 60),  // the card, " Yes "
                                 clickOn(20, 77), clickOn(22, 67),      // green, " No  "
                                 clickOn(24, 73), clickOn(22, 63)}));   // red, " Yes "
  EXPECT_EQ(t.g.chosenColor, red);
  EXPECT_EQ(topCard(t.g), test::wildCard);
  EXPECT_EQ(t.g.chosenIndex, place);

  std::vector<test::Wait> questions = t.waitsIn(yesNoContext);
  ASSERT_EQ(questions.size(), 3u);
  for (const test::Wait& q : questions) {
    EXPECT_EQ(test::trimmedCells(q.screen, 22, 59, 69), " Yes   No");
    for (int c = 59; c <= 69; ++c)
      EXPECT_EQ(test::attributeIn(q.screen, 22, c), c == 64 ? 0x1F : 0x5F);
  }
  std::vector<test::Wait> colours = t.waitsIn(colorContext);
  ASSERT_EQ(colours.size(), 2u);
  const ScreenSnapshot& palette = colours[0].screen;
  EXPECT_EQ(test::trimmedCells(palette, 22, 66, 70), "--->");
  for (int row = 20; row <= 24; ++row) {
    for (int c = 71; c <= 79; ++c) {
      int expected = 0x11;
      if (c != 75 && row != 22) {
        bool left = c < 75;
        if (row <= 21) expected = left ? 0x1B : 0x1A;
        if (row >= 23) expected = left ? 0x14 : 0x1E;
      }
      EXPECT_EQ(test::attributeIn(palette, row, c), expected) << row << ", " << c;
      EXPECT_EQ(palette[static_cast<std::size_t>(((row - 1) * 80 + c - 1) * 2)], 219);
    }
  }
  for (const test::Wait& wait : t.waits)
    EXPECT_EQ(wait.pointerShown, wait.context != noInputContext);
  EXPECT_FALSE(t.game.platform.pointerIsShown);
}

}  // namespace
}  // namespace kez
