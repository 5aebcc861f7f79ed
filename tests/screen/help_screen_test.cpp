/*
 * Rebuilds the whole help page as text and colours, then checks that showHelp displays exactly
 * that and puts the covered screen back. helpPageOver supplies the expected snapshot, and
 * answerWaits feeds in the keys and clicks and records the screen at each wait. The second test
 * opens the boss screen on top of the page, so two covered screens have to be kept at the same
 * time.
 */
#include "screen/help_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mouse/mouse.h"
#include "screen/console.h"
#include "support/overlay_run.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using test::answerWaits;
using test::clickAnswer;
using test::keyAnswer;
using test::sameScreen;

// Repeats a whole string, because a line-drawing character takes several bytes in UTF-8 and
// std::string(n, c) repeats a single byte.
std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The help page as it shows over a screen whose row 25 is kept under the
// title bar.
ScreenSnapshot helpPageOver(const ScreenSnapshot& under) {
  const std::string box[6][2] = {
      {"∙ Cards are cut at beginning of game ", "  word(s).  If you are unable to     "},
      {"  to determine the first dealer. In  ", "  play, use a Wild or Wild Draw 4    "},
      {"  subsequent hands, deal rotates to  ", "  card - otherwise draw a card.  If  "},
      {"  the left.                          ", "  still unable to play, you may have "},
      {"∙ At your turn, try to play a card   ", "  to pass.  First player to play all "},
      {"  by matching by number, color or    ", "  cards in his hand wins the hand.   "},
  };
  const char* scoring[15] = {
      "                          H O W   T O   S C O R E                            ",
      "Each game is played until one or more player(s) score equals or exceeds the  ",
      "number of points set in the opening parameter screen for number of points in ",
      "each game (the default is 500).  As each hand is played, the player who goes ",
      "out receives zero points while all remaining players have the point values   ",
      "shown below added to their scores.  The player with the lowest score when the",
      "points in each game value is reached wins the game.                          ",
      "                                                                             ",
      "Points are levied against remaining cards as follows:                        ",
      "   Number cards ( 0 - 9 )               - face value                         ",
      "   Word   cards (SKIP, DRAW 2, REVERSE) - 20 points                          ",
      "   Wild   cards (WILD, WILD DRAW 4)     - 50 points                          ",
      "Try to play high point value cards first if possible, but remember - as in   ",
      "any strategy game, certain cards can be used to your advantage also!  Don't  ",
      "forget to declare Kez before you play your second to the last card.          ",
  };
  // One border, six box lines, a divider, fifteen scoring lines and a border make 24 rows, which
  // leaves row 25 to be filled separately.
  std::vector<std::string> rows;
  rows.push_back("╔" + times("═", 38) + "╤" + times("═", 39) + "╗");
  // Each half is 37 characters wide, so a row is 2 + 37 + 2 + 37 + 2 = 80 columns and the divider
  // falls in column 40, below the ╤ of the border.
  for (const auto& line : box) rows.push_back("║ " + line[0] + "│ " + line[1] + " ║");
  rows.push_back("╟" + times("─", 38) + "┴" + times("─", 39) + "╢");
  // These lines are 77 characters wide: 2 + 77 + 1 = 80. A line of another length would push the
  // right border out of column 80.
  for (const char* line : scoring) rows.push_back(std::string("║ ") + line + "║");
  rows.push_back("╚" + times("═", 78) + "╝");
  ScreenSnapshot expected = test::screenFromText(rows, 0x1F);
  std::size_t row25 = 24 * 80 * 2;
  for (std::size_t i = row25; i < expected.size(); ++i) expected[i] = under[i];
  // Empty rows push the title down to row 25 of a scratch screen, from which only its own cells
  // are taken.
  std::vector<std::string> titleRows(24, "");  // row 25 alone
  titleRows.push_back(std::string(27, ' ') + " ∙  Kez  Version  1.00  ∙ ");
  ScreenSnapshot title = test::screenFromText(titleRows, 0x1F);
  // The title is 26 characters after 27 spaces, so it covers columns 28 to 53; the cells on either
  // side keep what the covered screen had there.
  for (int column = 28; column <= 53; ++column) {
    // Columns count from 1 and cells take two bytes: column 28 is at 3840 + 27 * 2 = 3894.
    std::size_t i = row25 + static_cast<std::size_t>(column - 1) * 2;
    expected[i] = title[i];
  }
  // Each dot, with a space on both sides, is 0x4F and the words between are 0x2F. This has to
  // follow the copy, which brings 0x1F along with the characters.
  test::paint(expected, 25, 28, 30, 0x4F);
  test::paint(expected, 25, 31, 50, 0x2F);
  test::paint(expected, 25, 51, 53, 0x4F);
  return expected;
}

TEST(ShowHelp, ThePageOverTheTableAndTheTableBack) {
  driver::HeadlessGame game;
  test::drawSampleTable(game.g);
  // The copy is taken before the run, since the page is drawn over these same cells.
  ScreenSnapshot table = game.g.console.cells;
  test::WaitRun run = answerWaits(game, {keyAnswer(extendedKey(59))}, [&] {
    showHelp(game.g, normalForeground, normalBackground, game.g.mouseActive,
             game.g.overlaySnapshot);
  });
  EXPECT_FALSE(run.endedWaiting);  // F1 ends the page like any key
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_TRUE(sameScreen(helpPageOver(table), run.screens[0]));
  EXPECT_TRUE(sameScreen(table, game.g.console.cells));
  EXPECT_EQ(game.g.console.foreground, 15);
  EXPECT_EQ(game.g.console.background, 1);
}

TEST(ShowHelp, BossScreenOverTheHelpPageKeepsBoth) {
  driver::HeadlessGame game;
  game.platform.pointerDriverPresent = true;
  detectMouse(game.g);
  test::drawSampleTable(game.g);
  showPointer(game.g);
  ScreenSnapshot table = game.g.console.cells;
  // The x opens the prompt over the page, the click closes only the prompt, and the a ends the
  // page. The three waits therefore show page, prompt and page.
  test::WaitRun run = answerWaits(game, {keyAnswer("x"), clickAnswer(1, 1), keyAnswer("a")}, [&] {
    showHelp(game.g, normalForeground, normalBackground, game.g.mouseActive,
             game.g.overlaySnapshot);
  });
  // The pointer was shown before the run, and showHelp leaves it hidden here.
  EXPECT_FALSE(game.platform.pointerIsShown);
  ASSERT_EQ(run.screens.size(), 3u);
  ScreenSnapshot help = helpPageOver(table);
  EXPECT_TRUE(sameScreen(help, run.screens[0]));
  EXPECT_EQ(driver::rowText(run.screens[1], 1).substr(0, 5), "A:\\>_");
  // The prompt keeps row 25 of whatever it covers, which here is the title bar of the page and not
  // the bottom row of the table.
  EXPECT_EQ(driver::rowText(run.screens[1], 25), driver::rowText(help, 25));
  EXPECT_TRUE(sameScreen(help, run.screens[2]));
  EXPECT_TRUE(sameScreen(table, game.g.console.cells));
}

}  // namespace
}  // namespace kez
