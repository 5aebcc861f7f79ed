#include "cards/scoring.h"

#include <gtest/gtest.h>

#include "cards/model/card.h"
#include "mouse/mouse.h"
#include "screen/console.h"
#include "support/card_setup.h"
#include "support/overlay_run.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using driver::attributeAt;
using driver::cellsText;
using driver::characterAt;
using driver::rowText;
using test::answerWaits;
using test::clickAnswer;
using test::keyAnswer;

// Card ids: Blue 1 to 25, Green 26 to 50, Red 51 to 75, Yellow 76 to 100, in
// each colour 1-9, 0, 1-9, two Draw Two, two Reverse, two Skip; 101 to 104
// Wild, 105 to 108 Wild Draw Four.
constexpr CardId red7 = 57, wildCard = 101, blueSkip = 24, green0 = 35, yellow0 = 85, blue0 = 10,
                 greenReverse = 47, wildDrawFour = 106, blue9 = 9, yellowDrawTwo = 95;

TEST(CardPoints, NumbersWordsAndWilds) {
  // clang-format off
  const std::pair<int, int> cases[] = {
      {0, 0}, {1, 1}, {7, 7}, {9, 9},
      {drawTwoFace, 20}, {reverseFace, 20}, {skipFace, 20},
      {wildFace, 50}, {wildDrawFourFace, 50},
  };
  // clang-format on
  for (auto [face, points] : cases) EXPECT_EQ(cardPoints(face), points) << face;
}

struct Deal {
  std::vector<CardId> hands[5];
};

// Sets up the hands, lets the player go out and answers the wait with one key.
void scoreWith(driver::HeadlessGame& game, const Deal& deal, int wentOut) {
  GameState& g = game.g;
  g.playerName = "Ann";
  for (int p = 1; p <= 4; ++p) test::setHand(g, p, deal.hands[p]);
  g.currentPlayer = wentOut;
  g.activePlayerName = wentOut == 1 ? "" : "Player " + std::to_string(wentOut);
  g.lastHandScore = {0, 11, 22, 33, 44};  // a previous hand's points
  test::WaitRun run = answerWaits(game, {keyAnswer("a")}, [&] { scoreHand(g); });
  EXPECT_FALSE(run.endedWaiting);
}

TEST(ScoreHand, ListsTheOtherPlayersInOrderWithTheirPoints) {
  struct Case {
    const char* what;
    int wentOut;
    Deal deal;
    std::vector<std::string> lines;       // rows 1, 3, 11 and 19 from column 2
    std::vector<std::string> scoreCells;  // rows 3, 11 and 19 from column 50
    PerPlayer charged;
  };
  // clang-format off
  const Case cases[] = {
      {"a computer player goes out",
       3, {{{}, {red7}, {blueSkip, wildCard}, {}, {green0}}},
       {"Player 3 is out of cards and has won this hand.",
        "Ann has 1 card(s) remaining.",
        "Player 2 has 2 card(s) remaining.",
        "Player 4 has 1 card(s) remaining."},
       {"Score = 7 ", "Score = 70 ", "Score = 0 "},
       {0, 7, 70, 0, 0}},
      {"Player 1 goes out; zeros only cost nothing",
       1, {{{}, {}, {blue0, green0, yellow0}, {greenReverse}, {wildDrawFour, blue9}}},
       {"Ann is out of cards and has won this hand.",
        "Player 2 has 3 card(s) remaining.",
        "Player 3 has 1 card(s) remaining.",
        "Player 4 has 2 card(s) remaining."},
       {"Score = 0 ", "Score = 20 ", "Score = 59 "},
       {0, 0, 0, 20, 59}},
  };
  // clang-format on
  for (const Case& c : cases) {
    driver::HeadlessGame game;
    scoreWith(game, c.deal, c.wentOut);
    const GameState& g = game.g;
    const int rows[] = {1, 3, 11, 19};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(cellsText(g, rows[i], 2, 1 + static_cast<int>(c.lines[i].size())), c.lines[i])
          << c.what;
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(cellsText(g, rows[i + 1], 50, 49 + static_cast<int>(c.scoreCells[i].size())),
                c.scoreCells[i])
          << c.what;
      EXPECT_EQ(attributeAt(g, rows[i + 1], 50), 0x1F) << c.what;
      EXPECT_TRUE(test::attributesAre(g, rows[i + 1], 57,
                                      48 + static_cast<int>(c.scoreCells[i].size()), 0x1B))
          << c.what;
    }
    EXPECT_EQ(cellsText(g, 1, 59, 79), "[ Strike any key... ]") << c.what;
    EXPECT_TRUE(test::attributesAre(g, 1, 59, 79, 0x1D)) << c.what;
    EXPECT_EQ(g.lastHandScore, c.charged) << c.what;
  }
}

TEST(ScoreHand, CardsOverlapFourColumnsApartWithTheirPointsBelow) {
  driver::HeadlessGame game;
  Deal deal{{{}, {red7}, {blueSkip, wildCard, blue9}, {}, {yellowDrawTwo, green0}}};
  scoreWith(game, deal, 3);
  const GameState& g = game.g;
  // Player 2's block from row 11: cards on rows 12 to 16, points on row 17.
  EXPECT_EQ(cellsText(g, 12, 2, 18), "┌───┌───┌───────┐");
  EXPECT_EQ(cellsText(g, 14, 2, 18), "│█Sk│█Wi│███9███│");
  EXPECT_EQ(cellsText(g, 17, 2, 12), " 20  50   9");
  EXPECT_TRUE(test::attributesAre(g, 17, 3, 4, 0x1B));
  EXPECT_EQ(attributeAt(g, 17, 11), 0x1B);
  EXPECT_EQ(cellsText(g, 5, 2, 10), "│7██████│");  // Player 1's card, no position label above it
  EXPECT_EQ(cellsText(g, 3, 2, 12), "Ann has 1 c");
  // The third block's points stand on row 25.
  EXPECT_EQ(cellsText(g, 20, 2, 14), "┌───┌───────┐");
  EXPECT_EQ(cellsText(g, 25, 3, 8), "20   0");
}

// What a card shows under it: a blank and the digit, "20" or "50".
std::string pointsShown(CardId card) {
  int face = cardFacts(card).face;
  if (face <= 9) return " " + std::to_string(face);
  return face >= wildFace ? "50" : "20";
}

TEST(ScoreHand, LongHandsStayOnTheScreen) {
  for (int count : {18, 19, 24, 25, 27}) {
    driver::HeadlessGame game;
    Deal deal;
    deal.hands[1] = {red7};
    for (int k = 0; k < count; ++k) deal.hands[2].push_back(k < 4 ? 101 + k : 1 + k);
    scoreWith(game, deal, 4);
    const GameState& g = game.g;
    EXPECT_EQ(g.console.clippedWrites, 0) << count;
    // Every card shows its top-left corner on row 12; the last shows whole.
    std::vector<int> corners;
    for (int column = 1; column <= 80; ++column) {
      if (characterAt(g, 12, column) == 218) corners.push_back(column);
    }
    ASSERT_EQ(corners.size(), static_cast<std::size_t>(count)) << count << "\n"
                                                               << driver::screenText(g);
    EXPECT_EQ(corners.front(), 2) << count;
    int last = corners.back();
    ASSERT_LE(last + 8, 80) << count;
    EXPECT_EQ(cellsText(g, 12, last, last + 8), "┌───────┐") << count;
    int total = 0;
    for (std::size_t k = 1; k < corners.size(); ++k) {
      EXPECT_GE(corners[k] - corners[k - 1], 2) << count;  // no card's points cover another's
    }
    for (int k = 0; k < count; ++k) {
      CardId card = deal.hands[2][static_cast<std::size_t>(k)];
      int column = corners[static_cast<std::size_t>(k)];
      if (count <= 18) {
        EXPECT_EQ(column, 2 + 4 * k);
      }
      EXPECT_EQ(cellsText(g, 17, column + 1, column + 2), pointsShown(card))
          << count << ", card " << k + 1;
      total += cardPoints(cardFacts(card).face);
    }
    EXPECT_EQ(g.lastHandScore[2], total) << count;
  }
}

TEST(ScoreHand, XShowsTheBossScreenAndAClickEndsTheWait) {
  driver::HeadlessGame game;
  game.platform.pointerDriverPresent = true;
  detectMouse(game.g);
  test::drawSampleTable(game.g);
  showPointer(game.g);
  GameState& g = game.g;
  g.playerName = "Ann";
  test::setHand(g, 1, {});
  g.currentPlayer = 1;
  test::WaitRun run = answerWaits(game, {keyAnswer("X"), keyAnswer("x"), clickAnswer(12, 40, 1)},
                                  [&] { scoreHand(g); });
  EXPECT_FALSE(run.endedWaiting);
  EXPECT_FALSE(game.platform.pointerIsShown);
  ASSERT_EQ(run.screens.size(), 3u);
  const ScreenSnapshot& handEnd = run.screens[0];
  EXPECT_EQ(rowText(handEnd, 1).substr(1, 42), "Ann is out of cards and has won this hand.");
  EXPECT_EQ(rowText(run.screens[1], 1).substr(0, 5), "A:\\>_");
  EXPECT_EQ(rowText(run.screens[1], 25), rowText(handEnd, 25));
  EXPECT_TRUE(test::sameScreen(handEnd, run.screens[2]));
  EXPECT_TRUE(test::sameScreen(handEnd, g.console.cells));  // the display stays for the scoresheet
  EXPECT_EQ(g.lastKey, "|");
}

}  // namespace
}  // namespace kez
