/*
 * Checks that the opening picture replaces whatever stood on the screen, by comparing the console
 * with an expected screen cell by cell, colours included.
 */
#include "flow/opening_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/headless_game.h"
#include "screen/console.h"
#include "support/screen_text.h"

namespace kez {
namespace {

TEST(OpeningPicture, DiamondWithTheBannerWordsOnAClearedScreen) {
  driver::HeadlessGame game;
  // Other colours and some old text come first, so that a picture drawn without clearing the
  // screen or setting its own colours would fail.
  setColor(game.g, palette::yellow, palette::red);
  writeAt(game.g, 3, 1, "left over from before");
  // Taken after the old text is written and before the picture is drawn, because row 25 is
  // expected to keep what it holds here.
  ScreenSnapshot before = game.g.console.cells;

  showOpeningPicture(game.g);

  const std::string blank22(22, ' ');
  // clang-format off
  const std::vector<std::string> picture = {
      "                ∙                ",
      "              ∙∙∙∙∙              ",
      "            ∙∙∙∙∙∙∙∙∙            ",
      "          ∙∙∙∙∙∙∙∙∙∙∙∙∙          ",
      "        ∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙        ",
      "      ∙∙∙∙∙∙ C A R D ∙∙∙∙∙∙      ",
      "    ∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙    ",
      "      ∙∙ C H A M P I O N ∙∙      ",
      "        ∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙        ",
      "          ∙∙∙∙∙∙∙∙∙∙∙∙∙          ",
      "            ∙∙∙∙∙∙∙∙∙            ",
      "              ∙∙∙∙∙              ",
      "                ∙                ",
  };
  // clang-format on
  std::vector<std::string> rows(6, "");
  // Six empty rows come first, so the thirteen lines of the diamond fall on rows 7 to 19.
  for (const std::string& line : picture) rows.push_back(blank22 + line);
  ScreenSnapshot expected = test::screenFromText(rows, 0x1F);
  // Row 25 lies outside what a clear screen touches.
  for (std::size_t i = 24 * 80 * 2; i < expected.size(); ++i) expected[i] = before[i];

  EXPECT_TRUE(test::sameScreen(expected, game.g.console.cells));
  EXPECT_EQ(game.g.console.clippedWrites, 0);
  EXPECT_EQ(game.g.console.foreground, 15);
  EXPECT_EQ(game.g.console.background, 1);
}

}  // namespace
}  // namespace kez
