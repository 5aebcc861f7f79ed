#include "screen/help_screen.h"

#include <array>
#include <string>

#include "mouse/mouse.h"
#include "screen/boss_screen.h"
#include "screen/console.h"
#include "screen/frame.h"

namespace kez {

// The two boxes of the top part, six lines of 37 characters each. A leading
// "*" stands for the dot (CP437 249) that starts a paragraph.
// clang-format off
constexpr std::array<const char*, 6> leftBoxLines = {
    "* Cards are cut at beginning of game ",
    "  to determine the first dealer. In  ",
    "  subsequent hands, deal rotates to  ",
    "  the left.                          ",
    "* At your turn, try to play a card   ",
    "  by matching by number, color or    ",
};
// clang-format on

// clang-format off
constexpr std::array<const char*, 6> rightBoxLines = {
    "  word(s).  If you are unable to     ",
    "  play, use a Wild or Wild Draw 4    ",
    "  card - otherwise draw a card.  If  ",
    "  still unable to play, you may have ",
    "  to pass.  First player to play all ",
    "  cards in his hand wins the hand.   ",
};
// clang-format on

// The scoring part, rows 9 to 23, 77 characters each.
constexpr std::array<const char*, 15> scoringLines = {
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

// A box line with its paragraph mark turned into the dot.
static std::string boxLine(const char* text) {
  std::string line = text;
  // One dot replaces one star, so a left box line keeps its 37 characters and ends at column 39,
  // just short of the upright.
  if (!line.empty() && line[0] == '*') line = cp437(249) + line.substr(1);
  return line;
}

// The double-line frame of rows 1 to 24, the divider of row 8 and the
// upright between the two boxes.
static void drawHelpFrame(GameState& g) {
  drawDoubleFrame(g, 1, 24);
  writeRepeatedAt(g, helpDividerRow, 2, 196, 78);
  writeAt(g, helpDividerRow, 1, cp437(199));
  writeAt(g, helpDividerRow, 80, cp437(182));
  writeAt(g, helpDividerRow, helpUprightColumn, cp437(193));
  writeAt(g, 1, helpUprightColumn, cp437(209));
  for (int row = 2; row < helpDividerRow; ++row) writeAt(g, row, helpUprightColumn, cp437(179));
}

// The title bar on row 25, inside the bottom line of the table's frame.
static void drawHelpTitle(GameState& g, int foreground, int background) {
  setColor(g, foreground, palette::red);
  // The three pieces take 3, 20 and 3 cells, columns 28 to 53; the two plain writes carry on where
  // the previous one stopped.
  writeAt(g, 25, 28, " " + cp437(249) + " ");
  setColor(g, foreground, palette::green);
  write(g, " Kez  Version  1.00 ");
  setColor(g, foreground, palette::red);
  write(g, " " + cp437(249) + " ");
  setColor(g, foreground, background);
}

static void drawHelpText(GameState& g) {
  // Fifteen lines from row 9 end at row 23; one more would overwrite the bottom of the frame.
  for (std::size_t i = 0; i < scoringLines.size(); ++i) {
    writeAt(g, 9 + static_cast<int>(i), 3, scoringLines[i]);
  }
  for (std::size_t i = 0; i < leftBoxLines.size(); ++i) {
    writeAt(g, 2 + static_cast<int>(i), 3, boxLine(leftBoxLines[i]));
  }
  for (std::size_t i = 0; i < rightBoxLines.size(); ++i) {
    writeAt(g, 2 + static_cast<int>(i), 42, boxLine(rightBoxLines[i]));
  }
}

void showHelp(GameState& g, int foreground, int background, int mouseFlag,
              ScreenSnapshot& snapshot) {
  if (mouseFlag == yes) hidePointer(g);
  // This has to come before the clearing and the title bar, which overwrite rows 1 to 25.
  saveScreen(g, snapshot);
  setColor(g, foreground, background);
  clearScreen(g);
  drawHelpFrame(g);
  drawHelpTitle(g, foreground, background);
  drawHelpText(g);
  // The wait is handed a separate snapshot, since the caller's still holds the covered screen
  // until the restore.
  waitForKeyOrClick(g, g.helpBossSnapshot);
  restoreScreen(g, snapshot);
  setColor(g, foreground, background);
}

}  // namespace kez
