#include "screen/scoresheet.h"

#include <cstdlib>

#include "mouse/mouse.h"
#include "screen/boss_screen.h"
#include "screen/console.h"

namespace kez {

// The text lines of the sheet's box, "|" standing for the vertical line;
// the x's are overwritten by the names and numbers.
constexpr const char* titleLine = "|                Kez  Scoresheet                |";
constexpr const char* targetLine = "|             Game is xxxxxx points             |";
constexpr const char* headingLines[] = {
    "|    Player    |  Score   |   Last   |   Total  |",
    "|     Name     | Forward  |   Hand   |   Score  |",
};
constexpr const char* playerLines[] = {
    "|  xxxxxxxxxx  |  xxxxxx  |  xxxxxx  |  xxxxxx  |",
    "|  Player 2    |  xxxxxx  |  xxxxxx  |  xxxxxx  |",
    "|  Player 3    |  xxxxxx  |  xxxxxx  |  xxxxxx  |",
    "|  Player 4    |  xxxxxx  |  xxxxxx  |  xxxxxx  |",
};

// A text line of the box with its vertical lines in CP437.
static std::string framedLine(const char* text) {
  std::string line = text;
  for (char& c : line) {
    if (c == '|') c = static_cast<char>(179);
  }
  return line;
}

// A horizontal line of the box across the four columns of the table, with
// the given characters at its ends and where the columns meet.
static std::string ruleLine(int left, int middle, int right) {
  return cp437(left) + repeatChar(196, 14) + cp437(middle) + repeatChar(196, 10) + cp437(middle) +
         repeatChar(196, 10) + cp437(middle) + repeatChar(196, 10) + cp437(right);
}

std::string formatScore(int value) {
  std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
  if (digits.size() > 6) digits = digits.substr(digits.size() - 6);
  return std::string(6 - digits.size(), ' ') + digits;
}

void writeCentred(GameState& g, int row, std::string_view text) {
  writeAt(g, row, 40 - static_cast<int>(text.size()) / 2, text);
}

static std::string nameOfPlayer(const GameState& g, int player) {
  if (player == 1) return g.playerName;
  return "Player " + std::to_string(player);
}

// An announcement centred on its row in light green.
static void announce(GameState& g, int row, const std::string& text) {
  setColor(g, palette::lightGreen, palette::blue);
  writeCentred(g, row, text);
  setNormalColor(g);
}

// The row of player p's names and numbers.
static int playerRow(int p) { return sheetFirstPlayerRow + 2 * (p - 1); }

static void drawSheet(GameState& g) {
  setColor(g, palette::white, palette::red);
  writeAt(g, 3, 28, " " + cp437(249) + " ");
  setColor(g, palette::white, palette::green);
  write(g, " Kez  Version  1.00 ");
  setColor(g, palette::white, palette::red);
  write(g, " " + cp437(249) + " ");
  setNormalColor(g);
  writeAt(g, sheetTopRow, sheetLeftColumn,
          cp437(218) + repeatChar(196, sheetWidth - 2) + cp437(191));
  writeAt(g, sheetTopRow + 1, sheetLeftColumn, framedLine(titleLine));
  writeAt(g, sheetTopRow + 2, sheetLeftColumn, framedLine(targetLine));
  writeAt(g, sheetHeadingRow - 1, sheetLeftColumn, ruleLine(195, 194, 180));
  writeAt(g, sheetHeadingRow, sheetLeftColumn, framedLine(headingLines[0]));
  writeAt(g, sheetHeadingRow + 1, sheetLeftColumn, framedLine(headingLines[1]));
  for (int p = 1; p <= 4; ++p) {
    writeAt(g, playerRow(p) - 1, sheetLeftColumn, ruleLine(195, 197, 180));
    writeAt(g, playerRow(p), sheetLeftColumn, framedLine(playerLines[p - 1]));
  }
  writeAt(g, sheetBottomRow, sheetLeftColumn, ruleLine(192, 193, 217));
}

// Carries each total forward and adds the points of the hand just ended.
static void addHandToTotals(GameState& g) {
  for (int p = 1; p <= 4; ++p) {
    g.scoreForward[p] = g.totalScore[p];
    g.totalScore[p] = g.totalScore[p] + g.lastHandScore[p];
  }
}

static void writeScores(GameState& g) {
  writeAt(g, 8, 38, formatScore(g.targetPoints));
  std::string name = g.playerName;
  name.resize(10, ' ');
  writeAt(g, playerRow(1), 19, name);
  for (int p = 1; p <= 4; ++p) {
    int row = playerRow(p);
    writeAt(g, row, 34, formatScore(g.scoreForward[p]));
    writeAt(g, row, 45, formatScore(g.lastHandScore[p]));
    writeAt(g, row, 56, formatScore(g.totalScore[p]));
  }
}

static bool targetReached(const GameState& g) {
  for (int p = 1; p <= 4; ++p) {
    if (g.totalScore[p] >= g.targetPoints) return true;
  }
  return false;
}

// The player with the highest total above 0 (0 when none); a tie keeps the
// lower player number.
static int highestPlayer(const GameState& g) {
  int best = 0;
  int bestTotal = 0;
  for (int p = 1; p <= 4; ++p) {
    if (g.totalScore[p] > bestTotal) {
      best = p;
      bestTotal = g.totalScore[p];
    }
  }
  return best;
}

// The player with the lowest total that is not negative (0 when none); a tie
// keeps the lower player number.
static int lowestPlayer(const GameState& g) {
  int best = 0;
  int bestTotal = 999999;
  for (int p = 1; p <= 4; ++p) {
    if (g.totalScore[p] > -1 && g.totalScore[p] < bestTotal) {
      best = p;
      bestTotal = g.totalScore[p];
    }
  }
  return best;
}

// Flags the game as over and names who reached the target and who won.
static void announceGameOver(GameState& g) {
  g.gameOver = yes;
  int high = highestPlayer(g);
  int highTotal = high == 0 ? 0 : g.totalScore[high];
  std::string highName = high == 0 ? "" : nameOfPlayer(g, high);
  int low = lowestPlayer(g);
  int lowTotal = low == 0 ? 999999 : g.totalScore[low];
  std::string lowName = low == 0 ? "" : nameOfPlayer(g, low);
  announce(g, 21,
           formatScore(g.targetPoints) + " points has been reached by " + highName +
               " with a score of " + std::to_string(highTotal) + "...");
  announce(
      g, 22,
      "Game has been won by " + lowName + " with a score of " + std::to_string(lowTotal) + "...");
}

void showScoresheet(GameState& g) {
  if (g.mouseActive == yes) hidePointer(g);
  saveScreen(g, g.overlaySnapshot);
  setNormalColor(g);
  clearScreen(g);
  drawSheet(g);
  int mode = g.scoresheetMode;
  if (mode == afterHandSheet || mode == newGameSheet) addHandToTotals(g);
  writeScores(g);
  if (mode == quitSheet) {
    // Row 22 then holds the winner, so the termination moves below it.
    int row = targetReached(g) ? 23 : 22;
    announce(g, row, "Game has been terminated by " + g.playerName + " - thanks for playing...");
  }
  if (mode == newGameSheet) {
    announce(g, 22, "Starting new game...");
  } else if (targetReached(g)) {
    announceGameOver(g);
  }
  setColor(g, palette::lightMagenta, palette::blue);
  writeAt(g, 24, 30, "[ Strike any key... ]");
  setNormalColor(g);
  waitForKeyOrClick(g, g.bossSnapshot);
  restoreScreen(g, g.overlaySnapshot);
  setNormalColor(g);
}

}  // namespace kez
