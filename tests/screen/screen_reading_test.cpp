// The screen read back as text from its cells alone: cards whole and in the
// strips a row of cards leaves in view, the table area by area, the end of
// a hand with a long hand, and what a screen says anew from one look to
// the next.
#include "screen/screen_reading.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/model/card.h"
#include "cards/scoring.h"
#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/hands_view.h"
#include "screen/table.h"
#include "screen/table_layout.h"
#include "support/card_setup.h"
#include "support/overlay_run.h"

namespace kez {
namespace {

// Card ids: Blue 1 to 25, Green 26 to 50, Red 51 to 75, Yellow 76 to 100, in
// each colour 1-9, 0, 1-9, two Draw Two, two Reverse, two Skip; 101 to 104
// Wild, 105 to 108 Wild Draw Four.
constexpr CardId blue7 = 7, redDrawTwo = 70, greenReverse = 47, yellowSkip = 99, wildCard = 101,
                 wildDrawFour = 107, yellow0 = 85;

void drawFaceAt(GameState& g, CardId card, int row, int column) {
  decodeCard(g, card);
  g.cardRow = row;
  g.cardColumn = column;
  g.handLabel = no;
  drawCardFace(g);
}

struct CardCase {
  CardId card;  // 0 for a face-down card
  int width;    // the columns in view, the next card covering the rest
  const char* name;
};

TEST(ReadCard, EveryFaceWholeAndInTheStripLeftInView) {
  const CardCase cases[] = {
      {blue7, 9, "blue 7"},
      {blue7, 4, "blue 7"},
      {yellow0, 4, "yellow 0"},
      {redDrawTwo, 4, "red Draw Two"},
      {greenReverse, 4, "green Reverse"},
      {yellowSkip, 4, "yellow Skip"},
      {wildCard, 9, "Wild"},
      {wildCard, 4, "Wild"},
      {wildDrawFour, 4, "Wild Draw Four"},
      {0, 9, "face-down card"},
      {0, 4, "face-down card"},
      // The end of a hand packs a long hand closer: three columns still
      // tell every face, two tell the words and the colours only.
      {yellowSkip, 3, "yellow Skip"},
      {wildCard, 3, "Wild"},
      {wildDrawFour, 3, "Wild Draw Four"},
      {redDrawTwo, 2, "red Draw Two"},
      {yellowSkip, 2, "yellow card"},
      {wildDrawFour, 2, "wild card"},
  };
  for (const CardCase& c : cases) {
    GameState g;
    setNormalColor(g);
    clearScreen(g);
    if (c.card == 0) {
      drawCardBack(g, 8, 41);
    } else {
      drawFaceAt(g, c.card, 8, 41);
    }
    if (c.width < cardWidth) drawFaceAt(g, blue7, 8, 41 + c.width);
    const ScreenSnapshot& cells = g.console.cells;
    ASSERT_TRUE(cardCornerAt(cells, 8, 41)) << c.name;
    EXPECT_EQ(visibleCardWidth(cells, 8, 41), c.width) << c.name;
    EXPECT_EQ(cardName(readCardAt(cells, 8, 41, c.width)), c.name) << c.width;
  }
}

TEST(ReadCard, NoCardWhereNoGlyphStands) {
  GameState g;
  setNormalColor(g);
  clearScreen(g);
  writeAt(g, 8, 41, cp437(glyphTopLeftCode) + "Kez");  // a corner, but not on a card's grey
  CardSight none = readCardAt(g.console.cells, 8, 41, cardWidth);
  EXPECT_FALSE(none.seen);
  EXPECT_EQ(cardName(none), "");
}

TEST(ReadTable, EveryAreaOfASampleTable) {
  GameState g;
  test::drawSampleTable(g);
  ScreenReading reading = readScreen(g.console.cells);
  EXPECT_EQ(reading.kind, ScreenKind::table);
  const std::vector<std::string> expected = {
      "Your turn: card number, Draw, Pass, Kez or Quit",
      "Your hand, 7 cards: 1: blue 3, 2: blue Skip, 3: green 5, 4: red 7, 5: red Draw Two, "
      "6: yellow 3, 7: Wild.",
      "Discard: blue 2, 2 cards. Current color is Blue.",
      "Deck: 82 cards. Direction is Right.",
      "Player 2: 4 cards. Player 3: 12 cards. Player 4: 1 card.",
      "Player 3's turn.",
  };
  EXPECT_EQ(reading.whole, expected);
}

// Player 1's hand as the confirmation of a play shows it, the chosen card
// lifted out of its row: the card before the gap shows wider, and the
// numbers are those above the cards.
TEST(ReadTable, AHandWithTenCardsAndOneLiftedOut) {
  GameState g;
  setNormalColor(g);
  drawTable(g, normalForeground, normalBackground);
  const CardId cards[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, wildDrawFour};
  g.handCount1 = 10;
  for (int k = 1; k <= 10; ++k) {
    if (k == 4) continue;
    decodeCard(g, cards[k - 1]);
    g.cardRow = humanHandRow;
    g.cardColumn = humanCardColumn(k);
    g.handPosition = k;
    g.handLabel = yes;
    drawCardFace(g);
  }
  TableReading table = readTable(g.console.cells);
  ASSERT_EQ(table.hand.size(), 9u);
  EXPECT_EQ(table.handCount, 10);
  EXPECT_EQ(table.hand[2].number, 3);
  EXPECT_EQ(cardName(table.hand[2].card), "blue 3");
  EXPECT_EQ(table.hand[3].number, 5);
  EXPECT_EQ(table.hand[8].number, 10);
  EXPECT_EQ(cardName(table.hand[8].card), "Wild Draw Four");
  EXPECT_EQ(tableLines(table)[0].substr(0, 42), "Your hand, 10 cards: 1: blue 1, 2: blue 2,");
}

// The end of a hand with a computer player holding more cards than a row
// of 18 has room for, packed closer; every name and count read back.
TEST(ReadScreen, TheEndOfAHandWithALongHand) {
  driver::HeadlessGame game;
  GameState& g = game.g;
  g.playerName = "Ann";
  std::vector<CardId> longHand;
  for (CardId card = 76; card <= 100; ++card) longHand.push_back(card);  // the yellow cards
  test::setHand(g, 1, {blue7, wildCard});
  test::setHand(g, 2, {});
  test::setHand(g, 3, longHand);
  test::setHand(g, 4, {yellowSkip});
  g.currentPlayer = 2;
  g.activePlayerName = "Player 2";
  test::WaitRun run = test::answerWaits(game, {test::keyAnswer("a")}, [&] { scoreHand(g); });
  ASSERT_FALSE(run.screens.empty());
  ScreenReading reading = readScreen(run.screens[0]);
  EXPECT_EQ(reading.kind, ScreenKind::text);
  std::string yellows = "yellow 1";
  for (const char* face :
       {"2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
    yellows += std::string(", yellow ") + face;
  yellows +=
      ", yellow Draw Two, yellow Draw Two, yellow Reverse, yellow Reverse, yellow Skip, "
      "yellow Skip";
  const std::vector<std::string> expected = {
      "Player 2 is out of cards and has won this hand. [ Strike any key... ]",
      "Ann has 2 card(s) remaining. Score = 57",
      "blue 7, Wild",
      "7 50",
      "Player 3 has 25 card(s) remaining. Score = 210",
      yellows,
      // The points stand under the cards as close as they are, run together.
      "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 920 20 20 20 20 20",
      "Player 4 has 1 card(s) remaining. Score = 20",
      "yellow Skip",
      "20",
  };
  EXPECT_EQ(reading.whole, expected);
}

// What a table with a computer player's message says after `change`.
std::vector<std::string> saidAfter(const std::function<void(GameState&)>& change) {
  GameState g;
  test::drawSampleTable(g);
  clearMessageArea(g);
  writeAt(g, 20, 3, "Player 3 is playing - just a moment...");
  writeAt(g, spinnerPlace.row, spinnerPlace.column, spinnerLooks[0]);
  ScreenReading before = readScreen(g.console.cells);
  change(g);
  return newlySaid(before, readScreen(g.console.cells));
}

TEST(NewlySaid, OnlyWhatChangedInTheMessageArea) {
  using Said = std::vector<std::string>;
  EXPECT_EQ(saidAfter([](GameState&) {}), Said{});
  EXPECT_EQ(saidAfter([](GameState& g) {
              for (std::string_view look : spinnerLooks)
                writeAt(g, spinnerPlace.row, spinnerPlace.column, look);
            }),
            Said{})
      << "a spinner step says nothing";
  EXPECT_EQ(saidAfter([](GameState& g) {
              g.currentPlayer = 2;
              g.handCount2 = 9;
              drawPlayerArea(g);
            }),
            Said{})
      << "the table's areas are read on request, not announced";
  EXPECT_EQ(saidAfter([](GameState& g) {
              clearMessageArea(g);
              writeAt(g, 20, 3, "Player 3 is playing - just a moment...");
              writeAt(g, 22, 3, "Player 3 played this card  --->");
              drawFaceAt(g, redDrawTwo, messageCardPlace.row, messageCardPlace.column);
            }),
            Said{"Player 3 played this card: red Draw Two"})
      << "a line written again as it stood is not said again";
  EXPECT_EQ(saidAfter([](GameState& g) { writeAt(g, 20, 41, "and more"); }), Said{"and more"})
      << "of a line that went on, the rest";
  EXPECT_EQ(saidAfter([](GameState& g) { writeAt(g, 20, 27, blanks(g, 20)); }), Said{})
      << "a line that lost its end says nothing";
}

TEST(NewlySaid, EverythingWhenTheScreenChanges) {
  GameState g;
  test::drawSampleTable(g);
  ScreenReading table = readScreen(g.console.cells);
  setNormalColor(g);
  clearScreen(g);
  writeAt(g, 1, 1, "A:\\>_");
  ScreenReading boss = readScreen(g.console.cells);
  EXPECT_EQ(newlySaid(table, boss), std::vector<std::string>{"A:\\>"});
  EXPECT_EQ(newlySaid(boss, table), std::vector<std::string>{table.said[0].text})
      << "back at the table, its messages again";
}

}  // namespace
}  // namespace kez
