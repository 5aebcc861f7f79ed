/*
 * Draws card faces and backs into a bare GameState, with no platform behind it, and reads the
 * cells back as text and attributes. A glyph is nine columns by five rows: a frame around three
 * rows of seven characters. In a hand, a label goes in the row above the card and the card count
 * at the right edge of the screen, and the last test covers the format of that count alone.
 */
#include "screen/card_glyph.h"

#include <gtest/gtest.h>

#include "cards/model/card.h"
#include "screen/console.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using driver::attributeAt;
using driver::cellsText;
using driver::characterAt;

// drawCardFace takes neither card nor position: it draws the card last decoded into g, with its
// top left corner at cardRow and cardColumn, so all of these must be set first.
void drawFaceAt(GameState& g, CardId card, int row, int column) {
  decodeCard(g, card);
  g.cardRow = row;
  g.cardColumn = column;
  drawCardFace(g);
}

struct FaceCase {
  CardId card;
  std::vector<std::string> inside;  // rows 1 to 3 of the glyph, columns 1 to 7
  // The pair for the frame and the filler blocks. 0x7B is foreground 11 on background 7, and a
  // full block shows only the foreground.
  int frameAttribute;
  // The pair for the letters. 0x3F is foreground 15 on background 3, which is what remains of
  // colour 11 in three background bits.
  int letteringAttribute;
};

TEST(DrawCardFace, LetteringAndColoursOfEveryFace) {
  const FaceCase cases[] = {
      {7, {"7██████", "███7███", "██████7"}, 0x7B, 0x3F},    // Blue 7
      {70, {"███████", "Draw  2", "███████"}, 0x74, 0x4F},   // Red Draw Two
      {47, {"███████", "Reverse", "███████"}, 0x7A, 0x2F},   // Green Reverse
      {99, {"███████", "█Skip██", "███████"}, 0x7E, 0x6F},   // Yellow Skip
      {101, {"███████", "█Wild██", "███████"}, 0x70, 0x0F},  // Wild
      {107, {"█Wild██", "█Draw██", "██4████"}, 0x70, 0x0F},  // Wild Draw Four
      {85, {"0██████", "███0███", "██████0"}, 0x7E, 0x6F},   // Yellow 0
  };
  for (const FaceCase& c : cases) {
    GameState g;
    setNormalColor(g);
    clearScreen(g);
    drawFaceAt(g, c.card, 8, 41);
    EXPECT_EQ(cellsText(g, 8, 41, 49), "┌───────┐") << c.card;
    for (int r = 0; r < 3; ++r)
      EXPECT_EQ(cellsText(g, 9 + r, 41, 49), "│" + c.inside[r] + "│") << c.card;
    EXPECT_EQ(cellsText(g, 12, 41, 49), "└───────┘") << c.card;
    EXPECT_EQ(attributeAt(g, 8, 41), c.frameAttribute) << c.card;
    // Every lettering cell carries the lettering pair, every block the frame pair.
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 7; ++k) {
        int attribute = attributeAt(g, 9 + r, 42 + k);
        // 219 is the full block in code page 437. Anything else counts as lettering, so the two
        // spaces in "Draw  2" must carry the lettering pair as well.
        bool lettering = characterAt(g, 9 + r, 42 + k) != 219;
        EXPECT_EQ(attribute, lettering ? c.letteringAttribute : c.frameAttribute)
            << "card " << c.card << " at " << 9 + r << "," << 42 + k;
      }
    }
    EXPECT_EQ(g.console.foreground, 15);
    EXPECT_EQ(g.console.background, 1);
    EXPECT_EQ(cellsText(g, 7, 41, 49), std::string(9, ' '));  // no label without handLabel
  }
}

TEST(DrawCardBack, FrameFillAndWord) {
  GameState g;
  drawCardBack(g, 2, 36);
  EXPECT_EQ(cellsText(g, 2, 36, 44), "┌───────┐");
  EXPECT_EQ(cellsText(g, 4, 36, 44), "│██Kez██│");
  EXPECT_EQ(cellsText(g, 6, 36, 44), "└───────┘");
  EXPECT_EQ(attributeAt(g, 2, 36), 0x70);
  EXPECT_EQ(attributeAt(g, 4, 38), 0x70);
  EXPECT_TRUE(test::attributesAre(g, 4, 39, 41, 0x74));
  EXPECT_EQ(g.console.foreground, 15);
}

TEST(DrawCardFace, HandLabelsSwitchToLeadingZerosFromTenCards) {
  struct Case {
    int position, count;
    std::string label;
  };
  // The count decides the format, not the position: card 3 of 9 is " 3", card 3 of 10 is "03".
  const Case cases[] = {{3, 9, " 3"},  {9, 9, " 9"},   {3, 10, "03"},
                        {9, 12, "09"}, {10, 10, "10"}, {18, 18, "18"}};
  for (const Case& c : cases) {
    GameState g;
    g.handLabel = yes;
    g.handPosition = c.position;
    g.handCount1 = c.count;
    // Cards stand four columns apart. Position 3 starts at column 10 with its label in columns 11
    // and 12; position 18 covers 70 to 78, which leaves 79 and 80 for the count.
    drawFaceAt(g, 5, 14, 4 * c.position - 2);
    EXPECT_EQ(cellsText(g, 13, 4 * c.position - 1, 4 * c.position), c.label);
    EXPECT_EQ(attributeAt(g, 13, 4 * c.position - 1), 0x1D);
    EXPECT_EQ(cellsText(g, 16, 79, 80), formatCount(c.count));
    EXPECT_EQ(attributeAt(g, 16, 79), 0x1B);
  }
}

TEST(FormatCount, TwoCharacters) {
  EXPECT_EQ(formatCount(0), " 0");
  EXPECT_EQ(formatCount(7), " 7");
  EXPECT_EQ(formatCount(10), "10");
  EXPECT_EQ(formatCount(99), "99");
  // Only the last two digits fit, and 108 keeps its zero where a plain 7 gets a space.
  EXPECT_EQ(formatCount(108), "08");
}

}  // namespace
}  // namespace kez
