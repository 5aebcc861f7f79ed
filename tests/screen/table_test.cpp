/*
 * Checks the table drawing routines by running them on a GameState and reading back the characters
 * and attribute bytes left in its console. Many tests first fill the screen with X, so that a cell
 * the routine skipped can be told from one it blanked. One test compares the whole screen after a
 * deal with a map built from text lines and painted attributes; the others set up hands and piles,
 * call a routine and probe chosen cells. Rows and columns count from 1. An attribute holds the
 * background in its high hex digit and the foreground in its low one, so 0x1F is white on blue.
 */
#include "screen/table.h"

#include <gtest/gtest.h>

#include "driver/headless_game.h"
#include "driver/invariants.h"
#include "flow/deal.h"
#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/hands_view.h"
#include "screen/status.h"
#include "support/card_setup.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using driver::attributeAt;
using driver::cellsText;
using test::attributesAre;

// One row of an emptied card place, which is nine columns wide.
const std::string nineBlanks(9, ' ');

// Fills every cell with 'X' in an attribute no routine uses, so that each
// cell a routine writes stands out.
void scribble(GameState& g) {
  setColor(g, palette::green, palette::brown);
  for (int row = 1; row <= screenRows; ++row) writeAt(g, row, 1, std::string(80, 'X'));
  // Back to the normal pair, so that the routine under test does not start out writing in the
  // scribble colours.
  setNormalColor(g);
}

// The five rows of a card place, columns column to column + 8.
bool placeIsBlank(const GameState& g, int row, int column) {
  for (int r = row; r < row + 5; ++r) {
    if (cellsText(g, r, column, column + 8) != nineBlanks) return false;
    // Blank text alone is not enough: an emptied place is cleared blue on blue (0x11), while
    // blanks written in the normal colours would read the same and carry 0x1F.
    if (!attributesAre(g, r, column, column + 8, 0x11)) return false;
  }
  return true;
}

// Compares characters only. An X left in all 45 cells shows that neither a card nor blanks were
// written there.
bool placeIsUntouched(const GameState& g, int row, int column) {
  for (int r = row; r < row + 5; ++r) {
    if (cellsText(g, r, column, column + 8) != std::string(9, 'X')) return false;
  }
  return true;
}

// A snapshot holds two bytes per cell, the character and then its attribute, row after row. Row 2,
// column 3 is byte ((2 - 1) * 80 + 3 - 1) * 2 = 164.
int mapCharacter(const ScreenSnapshot& cells, int row, int column) {
  return cells[static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2)];
}

// A card face of the map, whole or only its first columns: the glyph in the
// frame pair, every cell inside that is not a block in the lettering pair.
void paintFace(ScreenSnapshot& map, int row, int column, int width, int frame, int lettering) {
  // The frame pair goes down first over all five rows; the loop below then repaints only the
  // lettering. The order matters, because the lettering cells lie inside the painted area.
  for (int r = row; r < row + 5; ++r) test::paint(map, r, column, column + width - 1, frame);
  for (int r = row + 1; r <= row + 3; ++r) {
    for (int c = column; c < column + width; ++c) {
      int ch = mapCharacter(map, r, c);
      // 179 is the vertical frame line and 219 the full block in code page 437. Both keep the
      // frame pair, so in "│5██████│" only the 5 changes colour.
      if (ch != 179 && ch != 219) test::paint(map, r, c, c, lettering);
    }
  }
}

void paintBack(ScreenSnapshot& map, int row, int column) {
  for (int r = row; r < row + 5; ++r) test::paint(map, r, column, column + 8, 0x70);
  // The middle row reads "│██Kez██│", which puts the three letters at offsets 3 to 5.
  test::paint(map, row + 2, column + 3, column + 5, 0x74);
}

// The table after a deal by Player 3 from a stacked stock, the hands sorted
// and the status shown: every cell, text and colour.
TEST(Table, WholeScreenAfterADeal) {
  driver::HeadlessGame game(1);
  GameState& g = game.g;
  g.playerName = "Ann";
  g.pauseSeconds = 1;
  // Scribbling before drawTable makes the full comparison strict: a cell that no routine clears
  // would still show its X and fail the test.
  scribble(g);
  drawTable(g, normalForeground, normalBackground);
  // Player 1: Wild Draw Four, Blue Draw Two, Yellow 0, Blue 3, Wild, Red
  // Reverse, Green 7, in dealing order.
  const CardId player1[7] = {105, 20, 85, 3, 101, 72, 32};
  const CardId player2[7] = {26, 27, 28, 29, 30, 31, 33};
  const CardId player3[7] = {51, 52, 53, 54, 56, 57, 58};
  const CardId player4[7] = {76, 77, 78, 79, 80, 81, 82};
  std::vector<CardId> top;
  // Cards leave the stock one at a time, Player 1 first, so the four hands are woven together:
  // 105, 26, 51, 76, then 20, 27, 52, 77 and so on.
  for (int k = 0; k < 7; ++k)
    top.insert(top.end(), {player1[k], player2[k], player3[k], player4[k]});
  // Card 24 is drawn first and goes back into the stock, so only the Red 5 leaves it. The stock
  // then holds 108 - 28 - 1 = 79 cards and the discard pile 1, the two counts expected in the text
  // below.
  top.insert(top.end(), {24, 55});  // a Blue Skip goes under; a Red 5 starts
  test::stackStock(g, top);
  g.dealer = 3;
  dealHand(g);
  // Without this flag sortAndShowHands would sort the hands but leave rows 13 to 18 as they were.
  g.redrawHumanHand = yes;
  sortAndShowHands(g);
  drawStatus(g);

  // clang-format off
  const std::vector<std::string> text = {
      "┌───────────┬───────────┐         P     7",
      "│  F1-Help  │ F2-Scores │         l┌───────┐",
      "└───────────┴───────────┘         a│███████│",
      "                                  y│██Kez██│3",
      "P     7                           e│███████│                               7   P",
      "l┌───────┐                        r└───────┘                          ┌───────┐l",
      "a│███████│                                                            │███████│a",
      "y│██Kez██│                    ┌───────┐ ┌───────┐                     │██Kez██│y",
      "e│███████│               Deck │███████│ │5██████│ Discard             │███████│e",
      "r└───────┘                79  │██Kez██│ │███5███│     1               └───────┘r",
      "                 Direction is │███████│ │██████5│ Current color is",
      "2                        Left └───────┘ └───────┘ Red                          4",
      "   1   2   3   4   5   6   7",
      " ┌───┌───┌───┌───┌───┌───┌───────┐",
      " │3██│███│7██│███│0██│███│█Wild██│",
      " │███│Dra│███│Rev│███│█Wi│█Draw██│                                             7",
      " │███│███│███│███│███│███│██4████│",
      " └───└───└───└───└───└───└───────┘",
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "╚══════════════════════════════════════════════════════════════════════════════╝",
  };
  // clang-format on

  // Rows 1 to 18 were cleared blue on blue; the frame rows are white on blue.
  ScreenSnapshot map = test::screenFromText(text, 0x11);
  // The paints below are layered, later ones replacing earlier ones. Rows 19 to 25 become white on
  // blue as a whole, and the next line takes the inside back to 0x11, leaving just the frame.
  for (int r = 19; r <= 25; ++r) test::paint(map, r, 1, 80, 0x1F);
  for (int r = 20; r <= 24; ++r) test::paint(map, r, 2, 79, 0x11);  // message area cleared
  for (int r = 1; r <= 3; ++r) test::paint(map, r, 1, 25, 0x1F);
  test::paint(map, 2, 2, 12, 0x71);
  test::paint(map, 2, 14, 24, 0x71);
  for (int r = 1; r <= 6; ++r) test::paint(map, r, 35, 35, 0x1F);
  for (int r = 5; r <= 10; ++r) {
    test::paint(map, r, 1, 1, 0x1F);
    test::paint(map, r, 80, 80, 0x1F);
  }
  test::paint(map, 4, 45, 45, 0x1F);
  test::paint(map, 12, 1, 1, 0x1F);
  test::paint(map, 12, 80, 80, 0x1F);
  test::paint(map, 9, 26, 29, 0x1F);
  test::paint(map, 9, 51, 57, 0x1F);
  test::paint(map, 11, 18, 29, 0x1F);
  test::paint(map, 11, 51, 66, 0x1F);
  paintBack(map, 2, 36);
  paintBack(map, 6, 2);
  paintBack(map, 6, 71);
  paintBack(map, 8, 31);
  paintFace(map, 8, 41, 9, 0x74, 0x4F);
  test::paint(map, 1, 40, 41, 0x1B);
  test::paint(map, 5, 6, 7, 0x1B);
  test::paint(map, 5, 75, 76, 0x1B);
  test::paint(map, 10, 27, 28, 0x1B);
  test::paint(map, 10, 54, 55, 0x1B);
  test::paint(map, 12, 25, 29, 0x1B);
  test::paint(map, 12, 51, 60, 0x14);  // "Red" padded to ten, in red on blue
  // Player 1's hand: the rows blanked white on blue, then the sorted cards.
  for (int r = 13; r <= 18; ++r) test::paint(map, r, 2, 78, 0x1F);
  struct Shown {
    int frame, lettering;
  };
  // Pairs in sorted order: Blue 3, Blue Draw Two, Green 7, Red Reverse, Yellow 0, Wild, Wild Draw
  // Four. The two cards of a colour share a pair, and both wild cards use 0x70 and 0x0F.
  const Shown sorted[7] = {{0x7B, 0x3F}, {0x7B, 0x3F}, {0x7A, 0x2F}, {0x74, 0x4F},
                           {0x7E, 0x6F}, {0x70, 0x0F}, {0x70, 0x0F}};
  for (int k = 1; k <= 7; ++k) {
    test::paint(map, 13, 4 * k - 1, 4 * k, 0x1D);
    // Cards start four columns apart and overlap, so the first six show four columns and the last
    // one all nine. Card 7 starts at 4 * 7 - 2 = 26 and its number ends at column 28.
    paintFace(map, 14, 4 * k - 2, k < 7 ? 4 : 9, sorted[k - 1].frame, sorted[k - 1].lettering);
  }
  test::paint(map, 16, 79, 80, 0x1B);

  EXPECT_TRUE(test::sameScreen(map, g.console.cells));
  EXPECT_EQ(driver::cardInvariantViolations(g), "");
}

// The two piles are not independent. The direction appears only while the stock holds cards,
// whatever the discard pile holds. An empty discard pile leaves its place untouched when there is
// stock, and is blanked with a count of 0 only when the stock is empty too.
TEST(DrawStatus, EmptyPiles) {
  struct Case {
    const char* what;
    int stockCount;
    bool discardEmpty;
    // A count of 40 stands in columns 27 and 28, but the 0 of an empty stock is written one column
    // further left, in 26 and 27. The X shows which cell stayed unwritten.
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
    // Slot 0 is unused, so the cards go into slots 1 to stockCount. Card 9 may then lie in both
    // piles, which does no harm here because this test checks screen cells and not the card
    // invariant.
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
    // The test never sets the direction and relies on a new GameState running to the left. The
    // word is right-aligned in five columns, hence the leading blank.
    EXPECT_EQ(cellsText(g, 12, 25, 29), c.directionShown ? " Left" : "XXXXX") << c.what;
    // drawStatus must hand back the normal pair, white (15) on blue (1), whichever branch it took.
    EXPECT_EQ(g.console.foreground, 15) << c.what;
    EXPECT_EQ(g.console.background, 1) << c.what;
  }
}

// The word follows the top card's own colour, or the named colour when that card is wild. It is
// padded to ten columns so that a shorter word replaces a longer one: "Red" written bare over
// "Yellow" would leave "Redlow".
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
    // With a single discard and no hands this stocks the other 107 cards. The stock must not be
    // empty, or the direction checked below would not be drawn.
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
    // Naming a colour changes the word only: a wild card keeps its black frame, 0x70.
    EXPECT_EQ(attributeAt(g, 8, 41), c.topFrameAttribute) << c.what;
    EXPECT_EQ(cellsText(g, 12, 25, 29), "Right") << c.what;
    EXPECT_TRUE(attributesAre(g, 12, 25, 29, 0x1B)) << c.what;
  }
}

// currentPlayer selects the area to draw. One card back stands for the whole hand, so 1 card and
// 27 cards look alike except for the count, and only an empty hand blanks the place.
TEST(DrawPlayerArea, ComputerPlayersCardAndCount) {
  struct Case {
    int player, cards, cardRow, cardColumn, countRow, countColumn;
  };
  const Case places[] = {{2, 0, 6, 2, 5, 6},  {3, 0, 2, 36, 1, 40}, {4, 0, 6, 71, 5, 75},
                         {2, 12, 6, 2, 5, 6}, {3, 1, 2, 36, 1, 40}, {4, 27, 6, 71, 5, 75}};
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
      EXPECT_EQ(cellsText(g, c.cardRow + 2, c.cardColumn, c.cardColumn + 8), "│██Kez██│")
          << c.player;
    }
    // The expected text comes from formatCount itself, so this line checks where the count stands
    // rather than how it is formatted.
    EXPECT_EQ(cellsText(g, c.countRow, c.countColumn, c.countColumn + 1), formatCount(c.cards))
        << c.player;
    EXPECT_TRUE(attributesAre(g, c.countRow, c.countColumn, c.countColumn + 1, 0x1B)) << c.player;
    EXPECT_EQ(g.console.foreground, 15);
  }
}

// Eighteen is the most that fits at four columns per card: the last starts at 4 * 18 - 2 = 70 and
// ends at 78, just short of the count in columns 79 and 80. A nineteenth would start at 74 and run
// to 82, past the screen edge.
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
  // With the flag off the hands must still be sorted, in card number order for these cards, while
  // the screen keeps its X cells.
  g.redrawHumanHand = no;
  sortAndShowHands(g);
  EXPECT_EQ(test::handCards(g, 1), (std::vector<CardId>{7, 55}));
  EXPECT_EQ(test::handCards(g, 2), (std::vector<CardId>{5, 30, 101}));
  EXPECT_EQ(test::handCards(g, 3), (std::vector<CardId>{99}));
  EXPECT_EQ(g.handCount4, 0);
  EXPECT_EQ(cellsText(g, 14, 1, 80), std::string(80, 'X'));

  g.redrawHumanHand = yes;
  // Player 1's hand is drawn although Player 3 is on turn, and currentPlayer must still be 3
  // afterwards.
  g.currentPlayer = 3;
  sortAndShowHands(g);
  EXPECT_EQ(g.currentPlayer, 3);
  // Two cards take 4 + 9 columns, so the hand covers columns 2 to 14.
  EXPECT_EQ(cellsText(g, 15, 2, 14), "│7██│5██████│");
  EXPECT_EQ(cellsText(g, 13, 2, 10), "  1   2  ");
  EXPECT_EQ(cellsText(g, 16, 79, 80), " 2");
}

// Goes from two cards to none through both routines that paint the hand. With no card left to
// draw, the old cards must still be blanked and the old " 2" replaced by " 0".
TEST(PlayerOneCount, ShowsZeroWhenTheHandIsEmpty) {
  struct Case {
    const char* what;
    void (*show)(GameState&);
  };
  // The lambdas capture nothing, so they convert to plain function pointers. handCount1 is read at
  // each call and is therefore 2 the first time and 0 the second.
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
    for (int row = 13; row <= 18; ++row)
      EXPECT_EQ(cellsText(g, row, 2, 78), std::string(77, ' ')) << c.what;
    EXPECT_EQ(cellsText(g, 16, 79, 80), " 0") << c.what;
    EXPECT_TRUE(attributesAre(g, 16, 79, 80, 0x1B)) << c.what;
  }
}

// Unlike the redraw in the whole-screen test, which leaves column 1 alone, this one blanks all 80
// columns of rows 13 to 18. Rows 12 and 19 mark the limits and must keep their X cells.
TEST(RepaintHumanHand, BlanksTheWholeRowsInTheColoursInForce) {
  GameState g;
  scribble(g);
  test::setHand(g, 1, {60});
  g.currentPlayer = 1;
  setNormalColor(g);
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
  drawTable(g, normalForeground, normalBackground);
  // Yellow on red differs from both 0x11 and the normal pair, so the checks below show that the
  // routine sets its own colours and ends in the normal ones, not in the caller's.
  setColor(g, palette::yellow, palette::red);
  for (int row = 20; row <= 24; ++row) writeAt(g, row, 1, std::string(80, 'X'));
  // The X rows have just overwritten the side frame, so one frame character is put back on each
  // side to show that columns 1 and 80 survive the clearing.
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

TEST(ClearMessageRow, BlanksTheMessageColumnsOfOneRowAndLeavesTheCardPlace) {
  GameState g;
  drawTable(g, normalForeground, normalBackground);
  setColor(g, palette::yellow, palette::red);
  for (int row = 21; row <= 23; ++row) writeAt(g, row, 2, std::string(78, 'X'));
  clearMessageRow(g, 22);
  // Only columns 3 to 70 are cleared, 68 cells. Column 2 and the nine columns of the card place,
  // 71 to 79, keep their X: 1 + 1 + 68 + 9 + 1 = 80.
  EXPECT_EQ(cellsText(g, 22, 1, 80), "║X" + std::string(68, ' ') + std::string(9, 'X') + "║");
  EXPECT_TRUE(attributesAre(g, 22, 3, 70, 0x11));
  EXPECT_EQ(attributeAt(g, 22, 71), 0x4E);
  EXPECT_EQ(cellsText(g, 21, 2, 79), std::string(78, 'X'));
  EXPECT_EQ(cellsText(g, 23, 2, 79), std::string(78, 'X'));
  EXPECT_EQ(g.console.foreground, 15);
  EXPECT_EQ(g.console.background, 1);
}

}  // namespace
}  // namespace kez
