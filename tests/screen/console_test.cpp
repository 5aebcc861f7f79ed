/*
 * Checks the text console: 25 rows of 80 cells, numbered from 1, each a character byte followed by
 * an attribute byte. Writes take the current colour pair and move a cursor, both kept in the
 * GameState, and whatever falls off the screen is dropped and counted in clippedWrites. Most tests
 * work on a bare GameState and read its cells directly; the last adds a headless platform to see
 * when the cells are handed over for display.
 */
#include "screen/console.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/headless_game.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using driver::attributeAt;
using driver::characterAt;
using driver::rowText;

TEST(AttributeOf, ColourPairs) {
  struct Case {
    int fg, bg, attribute;
  };
  // A foreground from 16 up blinks, its bit 4 moving to bit 7: 28 on 1 gives 0x80 + 0x10 + 0x0C =
  // 0x9C. The background keeps its low three bits, so 0 on 15 gives 0x70.
  const Case cases[] = {
      {15, 1, 0x1F},  {1, 1, 0x11},  {0, 15, 0x70},  {4, 15, 0x74},  {28, 1, 0x9C},
      {31, 1, 0x9F},  {23, 0, 0x87}, {15, 13, 0x5F}, {15, 11, 0x3F}, {15, 14, 0x6F},
      {15, 10, 0x2F}, {1, 15, 0x71}, {7, 0, 0x07},   {16, 0, 0x80},
  };
  for (const Case& c : cases)
    EXPECT_EQ(attributeOf(c.fg, c.bg), c.attribute) << c.fg << "," << c.bg;
}

TEST(Console, WriteUsesTheCurrentColoursAndAdvances) {
  GameState g;
  setColor(g, palette::yellow, palette::blue);
  writeAt(g, 3, 5, "abc");
  EXPECT_EQ(driver::cellsText(g, 3, 5, 7), "abc");
  EXPECT_TRUE(test::attributesAre(g, 3, 5, 7, 0x1E));
  EXPECT_EQ(cursorRow(g), 3);
  EXPECT_EQ(cursorColumn(g), 8);
}

TEST(Console, WritingNeverWrapsScrollsOrLeavesTheScreen) {
  GameState g;
  setNormalColor(g);
  clearScreen(g);
  ScreenSnapshot before = g.console.cells;
  writeAt(g, 10, 75, std::string(200, 'x'));
  EXPECT_EQ(driver::cellsText(g, 10, 75, 80), "xxxxxx");
  EXPECT_EQ(rowText(g, 11), rowText(before, 11));  // nothing wrapped
  // Columns 75 to 80 take six of the 200 characters, which leaves 194.
  EXPECT_EQ(g.console.clippedWrites, 194);
  // The bottom right cell can be filled without scrolling the screen; the z after it has no column
  // left.
  writeAt(g, 25, 80, "yz");
  EXPECT_EQ(characterAt(g, 25, 80), 'y');
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 81}, {-3, 4}, {1000, 1000}}) {
    writeAt(g, row, column, "hello");
  }
  // Only the cells written inside the screen changed.
  int changed = 0;
  // Steps of two visit the character bytes alone, and the six x and one y make 7.
  for (std::size_t i = 0; i < before.size(); i += 2) changed += before[i] != g.console.cells[i];
  EXPECT_EQ(changed, 7);
}

// A text or a run of one character that starts or ends off the screen
// writes the part on it, counts the rest as clipped, and leaves the position
// past the text but at most one column beyond the right edge.
TEST(Console, ARunPartlyOffTheScreenWritesThePartOnIt) {
  struct Case {
    int row, column;
    std::string text;
    // Used only when something is shown. From column -2, "abcdef" puts a, b and c on columns -2 to
    // 0, so d is the first visible character, in column 1.
    int firstShown;
    std::string shown;
    // The start plus the length, held at 81: 78 + 5 = 83 becomes 81. A start already beyond that
    // stays put, as 90 does.
    int cursorColumn;
  };
  // clang-format off
  const Case cases[] = {
      // row column  text      first shown  shown  cursor
      {5,  78,       "abcde",  78,          "abc", 81},
      {5,  -2,       "abcdef", 1,           "def", 4},
      {5,  1,        "",       0,           "",    1},
      {5,  81,       "ab",     0,           "",    81},
      {5,  90,       "ab",     0,           "",    90},
      {0,  5,        "ab",     0,           "",    7},
      {26, 79,       "abcd",   0,           "",    81},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Both writing functions must clip alike, so each row of the table runs twice; the second time
    // the expected text is as many r as there were visible characters.
    for (bool repeated : {false, true}) {
      SCOPED_TRACE(testing::Message() << "(" << c.row << ", " << c.column << ") \"" << c.text
                                      << "\"" << (repeated ? " as a run of one character" : ""));
      GameState g;
      ScreenSnapshot before = g.console.cells;
      std::string shown = c.shown;
      if (repeated) {
        writeRepeatedAt(g, c.row, c.column, 'r', static_cast<int>(c.text.size()));
        shown.assign(c.shown.size(), 'r');
      } else {
        writeAt(g, c.row, c.column, c.text);
      }
      int last = c.firstShown + static_cast<int>(shown.size()) - 1;
      if (!shown.empty()) {
        EXPECT_EQ(driver::cellsText(g, c.row, c.firstShown, last), shown);
        // No colour is set in this test, so 0x1F is the pair a new GameState starts with.
        EXPECT_TRUE(test::attributesAre(g, c.row, c.firstShown, last, 0x1F));
      }
      int changed = 0;
      for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != g.console.cells[i];
      // Both bytes of a written cell must differ from the new console, hence the factor two: three
      // visible characters are six changed bytes.
      EXPECT_EQ(changed, 2 * static_cast<int>(shown.size()));
      EXPECT_EQ(g.console.clippedWrites, static_cast<int>(c.text.size() - shown.size()));
      EXPECT_EQ(cursorColumn(g), c.cursorColumn);
      EXPECT_EQ(cursorRow(g), c.row);
    }
  }
}

TEST(Console, ClearScreenBlanksRows1To24AndKeepsRow25) {
  GameState g;
  setNormalColor(g);
  writeAt(g, 25, 1, "bottom line");
  writeAt(g, 24, 1, "row 24");
  // A pair other than the normal one shows that clearScreen fills with the current colours.
  setColor(g, palette::blue, palette::blue);
  clearScreen(g);
  EXPECT_EQ(rowText(g, 24), std::string(80, ' '));
  EXPECT_TRUE(test::attributesAre(g, 1, 1, 80, 0x11));
  EXPECT_TRUE(test::attributesAre(g, 24, 1, 80, 0x11));
  EXPECT_EQ(rowText(g, 25).substr(0, 11), "bottom line");
  EXPECT_EQ(attributeAt(g, 25, 1), 0x1F);
  EXPECT_EQ(cursorRow(g), 1);
  EXPECT_EQ(cursorColumn(g), 1);
}

TEST(Console, SnapshotsGiveBackEveryCell) {
  GameState g;
  for (int row = 1; row <= 25; ++row) {
    // Each row gets its own letter, B to Z, and its own foreground, so a row restored to the wrong
    // place would show up.
    setColor(g, row, row % 8);
    writeAt(g, row, 1, std::string(80, static_cast<char>('A' + row)));
  }
  ScreenSnapshot saved;
  saveScreen(g, saved);
  ScreenSnapshot original = g.console.cells;
  setColor(g, palette::lightGrey, palette::black);
  clearScreen(g);
  restoreScreen(g, saved);
  EXPECT_TRUE(test::sameScreen(original, g.console.cells));
  EXPECT_EQ(saved.size(), 4000u);
}

TEST(Console, ThePlatformIsShownTheCellsBeforeEveryWaitAndPoll) {
  driver::HeadlessGame game;
  GameState& g = game.g;
  writeAt(g, 1, 1, "shown");
  // No key is scripted, so this call matters only for presenting the cells.
  readKey(g);
  EXPECT_EQ(driver::rowText(game.platform.presented, 1).substr(0, 5), "shown");
  int presents = game.platform.presents;
  readKey(g);  // nothing changed, nothing to present
  // A poll over unchanged cells must not present them again.
  EXPECT_EQ(game.platform.presents, presents);
  writeAt(g, 1, 1, "again");
  pause(g, 1);
  EXPECT_EQ(driver::rowText(game.platform.presented, 1).substr(0, 5), "again");
}

}  // namespace
}  // namespace kez
