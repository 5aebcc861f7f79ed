#include "driver/screen_rows.h"

#include <gtest/gtest.h>

#include "screen/console.h"

namespace kez {
namespace {

TEST(ScreenRows, ARowIsSearchedInItsOwnCells) {
  GameState g;
  setNormalColor(g);
  clearScreen(g);
  writeAt(g, 24, 1, "\xBA Player 3's turn is complete...");
  writeAt(g, 3, 75, "Play");
  writeAt(g, 4, 1, "er 2");
  const ScreenSnapshot& cells = g.console.cells;
  struct Case {
    int row;
    std::string_view text;
    bool holds, startsWith;
  };
  const Case cases[] = {
      {24, "'s turn is complete...", true, false},
      {24, "\xBA Player 3", true, true},            // CP437 186, a double vertical line
      {24, "\xE2\x95\x91 Player 3", false, false},  // the same line in UTF-8 is not a CP437 text
      {24, "", true, true},
      {3, "Player 2", false, false},  // a text does not run on into the next row
      {3, "Play", true, false},
      {4, "er 2", true, true},
      {25, "Player", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(driver::rowHolds(cells, c.row, c.text), c.holds) << c.row << " " << c.text;
    EXPECT_EQ(driver::rowStartsWith(cells, c.row, c.text), c.startsWith) << c.row << " " << c.text;
  }
  EXPECT_EQ(driver::rowCodes(cells, 24).view().substr(0, 3), "\xBA P");
}

}  // namespace
}  // namespace kez
