#include "screen/table.h"

#include <gtest/gtest.h>

#include "screen/card_glyph.h"
#include "screen/console.h"
#include "support/card_setup.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using test::attributeAt;
using test::attributesAre;
using test::cellsText;

const std::string nineBlanks(9, ' ');

// Fills every cell with 'X' in an attribute no routine uses, so that each
// cell a routine writes stands out.
void scribble(GameState& g) {
  setColor(g, 2, 6);
  for (int row = 1; row <= screenRows; ++row) writeAt(g, row, 1, std::string(80, 'X'));
  setColor(g, 15, 1);
}

// The five rows of a card place, columns column to column + 8.
bool placeIsBlank(const GameState& g, int row, int column) {
  for (int r = row; r < row + 5; ++r) {
    if (cellsText(g, r, column, column + 8) != nineBlanks) return false;
    if (!attributesAre(g, r, column, column + 8, 0x11)) return false;
  }
  return true;
}

bool placeIsUntouched(const GameState& g, int row, int column) {
  for (int r = row; r < row + 5; ++r) {
    if (cellsText(g, r, column, column + 8) != std::string(9, 'X')) return false;
  }
  return true;
}

TEST(DrawStatus, EmptyPiles) {
  struct Case {
    const char* what;
    int stockCount;
    bool discardEmpty;
    std::string stockCountCells;  // row 10, columns 26 to 28
    bool stockPlaceBlank;
    bool discardShown;       // the top card face up and its count
    bool discardPlaceBlank;  // blanks and " 0"
    bool directionShown;
  };
  const Case cases[] = {
      {"both piles hold cards", 40, false, "X40", false, true, false, true},
      {"empty stock", 0, false, " 0X", true, true, false, false},
      {"empty discard pile", 40, true, "X40", false, false, false, true},
      {"both empty", 0, true, " 0X", true, false, true, false},
  };
  for (const Case& c : cases) {
    GameState g;
    scribble(g);
    if (!c.discardEmpty) test::setDiscardPile(g, {9, 55});
    test::stackStock(g, {}, true);
    g.stockCount = c.stockCount;
    for (int i = 1; i <= c.stockCount; ++i) g.stock[i] = i;
    drawStatus(g);
    EXPECT_EQ(cellsText(g, 10, 26, 28), c.stockCountCells) << c.what;
    EXPECT_EQ(attributeAt(g, 10, c.stockCount == 0 ? 26 : 27), 0x1B) << c.what;
    if (c.stockPlaceBlank) {
      EXPECT_TRUE(placeIsBlank(g, 8, 31)) << c.what;
    } else {
      EXPECT_EQ(cellsText(g, 10, 31, 39), "│██Kez██│") << c.what;
    }
    if (c.discardShown) {
      EXPECT_EQ(cellsText(g, 9, 41, 49), "│5██████│") << c.what;
      EXPECT_EQ(cellsText(g, 10, 54, 55), " 2") << c.what;
      EXPECT_EQ(cellsText(g, 12, 51, 60), "Red       ") << c.what;
    } else if (c.discardPlaceBlank) {
      EXPECT_TRUE(placeIsBlank(g, 8, 41)) << c.what;
      EXPECT_EQ(cellsText(g, 10, 54, 55), " 0") << c.what;
      EXPECT_EQ(cellsText(g, 12, 51, 60), std::string(10, 'X')) << c.what;
    } else {
      EXPECT_TRUE(placeIsUntouched(g, 8, 41)) << c.what;
      EXPECT_EQ(cellsText(g, 10, 54, 55), "XX") << c.what;
      EXPECT_EQ(cellsText(g, 12, 51, 60), std::string(10, 'X')) << c.what;
    }
    EXPECT_EQ(cellsText(g, 12, 25, 29), c.directionShown ? " Left" : "XXXXX") << c.what;
    EXPECT_EQ(g.console.foreground, 15) << c.what;
    EXPECT_EQ(g.console.background, 1) << c.what;
  }
}

TEST(DrawStatus, ColourInForceUnderTheDiscardPile) {
  struct Case {
    const char* what;
    CardId top;
    int chosen;
    std::string word;  // "" when nothing is written
    int attribute;
    int topFrameAttribute;
  };
  const Case cases[] = {
      {"Yellow card", 82, 0, "Yellow    ", 0x1E, 0x7E},
      {"Green card", 40, 0, "Green     ", 0x1A, 0x7A},
      {"Wild with Green named", 101, green, "Green     ", 0x1A, 0x70},
      {"Wild Draw Four with Blue named", 108, blue, "Blue      ", 0x1B, 0x70},
      {"Wild with no colour named", 101, 0, "", 0, 0x70},
  };
  for (const Case& c : cases) {
    GameState g;
    scribble(g);
    test::setDiscardPile(g, {c.top});
    test::stackStock(g, {});
    g.chosenColor = c.chosen;
    g.direction = rightDirection;
    drawStatus(g);
    if (c.word.empty()) {
      EXPECT_EQ(cellsText(g, 12, 51, 60), std::string(10, 'X')) << c.what;
    } else {
      EXPECT_EQ(cellsText(g, 12, 51, 60), c.word) << c.what;
      EXPECT_TRUE(attributesAre(g, 12, 51, 60, c.attribute)) << c.what;
    }
    EXPECT_EQ(attributeAt(g, 8, 41), c.topFrameAttribute) << c.what;
    EXPECT_EQ(cellsText(g, 12, 25, 29), "Right") << c.what;
    EXPECT_TRUE(attributesAre(g, 12, 25, 29, 0x1B)) << c.what;
  }
}

TEST(DrawPlayerArea, ComputerPlayersCardAndCount) {
  struct Case { int player, cards, cardRow, cardColumn, countRow, countColumn; };
  const Case places[] = {{2, 0, 6, 2, 5, 6},   {3, 0, 2, 36, 1, 40}, {4, 0, 6, 71, 5, 75},
                         {2, 12, 6, 2, 5, 6},  {3, 1, 2, 36, 1, 40}, {4, 27, 6, 71, 5, 75}};
  for (const Case& c : places) {
    GameState g;
    scribble(g);
    std::vector<CardId> hand;
    for (int i = 1; i <= c.cards; ++i) hand.push_back(i);
    test::setHand(g, c.player, hand);
    g.currentPlayer = c.player;
    drawPlayerArea(g);
    if (c.cards == 0) {
      EXPECT_TRUE(placeIsBlank(g, c.cardRow, c.cardColumn)) << c.player;
    } else {
      EXPECT_EQ(cellsText(g, c.cardRow + 2, c.cardColumn, c.cardColumn + 8), "│██Kez██│") << c.player;
    }
    EXPECT_EQ(cellsText(g, c.countRow, c.countColumn, c.countColumn + 1), formatCount(c.cards))
        << c.player;
    EXPECT_TRUE(attributesAre(g, c.countRow, c.countColumn, c.countColumn + 1, 0x1B)) << c.player;
    EXPECT_EQ(g.console.foreground, 15);
  }
}

TEST(SortAndShowHands, EighteenCardsFitAndTheLastOneShowsWhole) {
  GameState g;
  scribble(g);
  std::vector<CardId> hand;
  for (CardId card = 18; card >= 1; --card) hand.push_back(card);  // reverse order
  test::setHand(g, 1, hand);
  g.redrawHumanHand = yes;
  sortAndShowHands(g);
  // Blue 0 (card 10) sorts first and the one Blue 9 (card 9) last.
  EXPECT_EQ(cellsText(g, 15, 2, 5), "│0██");
  EXPECT_EQ(cellsText(g, 13, 3, 4), "01");
  EXPECT_EQ(cellsText(g, 13, 71, 72), "18");
  EXPECT_EQ(cellsText(g, 14, 70, 78), "┌───────┐");
  EXPECT_EQ(cellsText(g, 15, 70, 78), "│9██████│");
  EXPECT_EQ(cellsText(g, 16, 79, 80), "18");
  EXPECT_TRUE(attributesAre(g, 16, 79, 80, 0x1B));
  EXPECT_EQ(cellsText(g, 14, 79, 80), "XX");  // beyond the hand nothing is written
}

TEST(SortAndShowHands, SortsEveryHandAndRedrawsPlayerOneOnlyWhenAsked) {
  GameState g;
  scribble(g);
  test::setHand(g, 1, {55, 7});
  test::setHand(g, 2, {101, 30, 5});
  test::setHand(g, 3, {99});
  test::setHand(g, 4, {});
  g.redrawHumanHand = no;
  sortAndShowHands(g);
  EXPECT_EQ(test::handCards(g, 1), (std::vector<CardId>{7, 55}));
  EXPECT_EQ(test::handCards(g, 2), (std::vector<CardId>{5, 30, 101}));
  EXPECT_EQ(test::handCards(g, 3), (std::vector<CardId>{99}));
  EXPECT_EQ(g.handCount4, 0);
  EXPECT_EQ(cellsText(g, 14, 1, 80), std::string(80, 'X'));

  g.redrawHumanHand = yes;
  g.currentPlayer = 3;
  sortAndShowHands(g);
  EXPECT_EQ(g.currentPlayer, 3);
  EXPECT_EQ(cellsText(g, 15, 2, 14), "│7██│5██████│");
  EXPECT_EQ(cellsText(g, 13, 2, 10), "  1   2  ");
  EXPECT_EQ(cellsText(g, 16, 79, 80), " 2");
}

TEST(PlayerOneCount, ShowsZeroWhenTheHandIsEmpty) {
  struct Case { const char* what; void (*show)(GameState&); };
  const Case cases[] = {
      {"sortAndShowHands", [](GameState& g) { sortAndShowHands(g); }},
      {"repaintHumanHand", [](GameState& g) { repaintHumanHand(g, g.handCount1, 1); }},
  };
  for (const Case& c : cases) {
    GameState g;
    g.redrawHumanHand = yes;
    g.currentPlayer = 1;
    test::setHand(g, 1, {3, 4});
    c.show(g);
    ASSERT_EQ(cellsText(g, 16, 79, 80), " 2") << c.what;
    test::setHand(g, 1, {});
    c.show(g);
    for (int row = 13; row <= 18; ++row) EXPECT_EQ(cellsText(g, row, 2, 78), std::string(77, ' ')) << c.what;
    EXPECT_EQ(cellsText(g, 16, 79, 80), " 0") << c.what;
    EXPECT_TRUE(attributesAre(g, 16, 79, 80, 0x1B)) << c.what;
  }
}

TEST(RepaintHumanHand, BlanksTheWholeRowsInTheColoursInForce) {
  GameState g;
  scribble(g);
  test::setHand(g, 1, {60});
  g.currentPlayer = 1;
  setColor(g, 15, 1);
  repaintHumanHand(g, 1, 1);
  EXPECT_EQ(cellsText(g, 13, 1, 80), "   1" + std::string(76, ' '));
  EXPECT_EQ(cellsText(g, 15, 1, 12), " │0██████│  ");
  EXPECT_EQ(attributeAt(g, 18, 1), 0x1F);
  EXPECT_EQ(attributeAt(g, 18, 80), 0x1F);
  EXPECT_EQ(cellsText(g, 12, 1, 80), std::string(80, 'X'));
  EXPECT_EQ(cellsText(g, 19, 1, 80), std::string(80, 'X'));
}

TEST(ClearMessageArea, BlanksInsideTheFrameOnly) {
  GameState g;
  drawTable(g, 15, 1);
  setColor(g, 14, 4);
  for (int row = 20; row <= 24; ++row) writeAt(g, row, 1, std::string(80, 'X'));
  writeAt(g, 20, 1, cp437(186));
  writeAt(g, 24, 80, cp437(186));
  clearMessageArea(g);
  for (int row = 20; row <= 24; ++row) {
    EXPECT_EQ(cellsText(g, row, 2, 79), std::string(78, ' '));
    EXPECT_TRUE(attributesAre(g, row, 2, 79, 0x11));
  }
  EXPECT_EQ(cellsText(g, 20, 1, 1), "║");
  EXPECT_EQ(cellsText(g, 24, 80, 80), "║");
  EXPECT_EQ(cellsText(g, 19, 1, 3), "╔══");
  EXPECT_EQ(g.console.foreground, 15);
  EXPECT_EQ(g.console.background, 1);
}

}  // namespace
}  // namespace kez
