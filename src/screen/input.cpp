#include "screen/input.h"

#include <string>
#include <string_view>
#include <utility>

#include "mouse/mouse.h"
#include "screen/boss_screen.h"
#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/help_screen.h"
#include "screen/scoresheet.h"
#include "screen/table_layout.h"

namespace kez {

constexpr char helpScanCode = 59;    // F1
constexpr char scoresScanCode = 60;  // F2

// The context of a click area that answers in every context.
constexpr int anyContext = -1;

// A clickable block of cells and what a left click on it gives, in its
// context.
struct ClickArea {
  int context;
  int firstRow;
  int lastRow;
  int firstColumn;
  int lastColumn;
  std::string_view result;
};

// The clicked F1 and F2 buttons give the keys' own text, NUL + scan code.
constexpr std::string_view helpKeyText{"\0;", 2};
constexpr std::string_view scoresKeyText{"\0<", 2};

// The F1 and F2 buttons, checked before the hand.
constexpr ClickArea buttonAreas[] = {
    {anyContext, 2, 2, 2, 12, helpKeyText},
    {anyContext, 2, 2, 14, 24, scoresKeyText},
};

// Everything else, checked after the hand.
constexpr ClickArea promptAreas[] = {
    {commandContext, 8, 12, 31, 39, "D"},   // the stock
    {commandContext, 20, 20, 46, 49, "D"},  // Draw
    {commandContext, 20, 20, 52, 55, "P"},  // Pass
    {commandContext, 20, 20, 58, 60, "K"},  // Kez
    {commandContext, 20, 20, 63, 66, "Q"},  // Quit
    {yesNoContext, 22, 22, 59, 63, "Y"},    // " Yes "
    {yesNoContext, 22, 22, 65, 69, "N"},    // " No  "
    {colorContext, 20, 21, 71, 74, "B"},    // the palette
    {colorContext, 20, 21, 76, 79, "G"},
    {colorContext, 23, 24, 71, 74, "R"},
    {colorContext, 23, 24, 76, 79, "Y"},
    {colorContext, 22, 22, 32, 35, "B"},  // Blue, Green, Red, Yellow in the prompt
    {colorContext, 22, 22, 38, 42, "G"},
    {colorContext, 22, 22, 45, 47, "R"},
    {colorContext, 22, 22, 50, 55, "Y"},
};

static bool clickedOn(const GameState& g, const ClickArea& a) {
  return (a.context == anyContext || a.context == g.inputContext) && g.mouseRow >= a.firstRow &&
         g.mouseRow <= a.lastRow && g.mouseColumn >= a.firstColumn && g.mouseColumn <= a.lastColumn;
}

// The position of the card of Player 1's hand under a left click, 0 when the
// click is on none: the last card shows whole, each card before it only its
// first four columns.
static int clickedHandCard(const GameState& g) {
  if (g.inputContext != commandContext || g.mouseRow < humanHandRow ||
      g.mouseRow >= humanHandRow + cardHeight)
    return 0;
  int n = g.handCount1;
  if (n < 1) return 0;
  int last = humanCardColumn(n);
  if (g.mouseColumn >= last && g.mouseColumn < last + cardWidth) return n;
  for (int k = n - 1; k >= 1; --k) {
    int column = humanCardColumn(k);
    if (g.mouseColumn >= column && g.mouseColumn < column + humanCardSpacing) return k;
  }
  return 0;
}

// What the click just read means: "" for none or a miss. A click on a hand
// card sets handClick.
static std::string clickResult(const GameState& g, bool& handClick) {
  if (g.mouseButton == 2) return "P";
  if (g.mouseButton == 3) return "X";
  if (g.mouseButton != 1) return {};
  for (const ClickArea& a : buttonAreas) {
    if (clickedOn(g, a)) return std::string(a.result);
  }
  int card = clickedHandCard(g);
  if (card != 0) {
    handClick = true;
    return "M" + std::to_string(card);
  }
  for (const ClickArea& a : promptAreas) {
    if (clickedOn(g, a)) return std::string(a.result);
  }
  return {};
}

// The command letters come back in upper case; every other key as typed.
static std::string foldCommandLetter(const std::string& key) {
  static constexpr std::string_view folded = "dpkqynbgrx";
  if (folded.find(key[0]) != std::string_view::npos)
    return std::string(1, static_cast<char>(key[0] - 'a' + 'A'));
  return key;
}

static bool promptOpen(const GameState& g) {
  return g.inputContext >= commandContext && g.inputContext <= colorContext;
}

// F1 and F2 open their screens here; the pointer comes back for an open prompt.
static void serveFunctionKeys(GameState& g) {
  if (g.lastKey.size() == 1 && g.lastKey[0] == helpScanCode) {
    showHelp(g, normalForeground, normalBackground, g.mouseActive, g.overlaySnapshot);
    g.lastKey.clear();
  } else if (g.lastKey.size() == 1 && g.lastKey[0] == scoresScanCode) {
    int callersMode = g.scoresheetMode;
    g.scoresheetMode = onDemandSheet;
    showScoresheet(g);
    g.scoresheetMode = callersMode;
    g.lastKey.clear();
  }
  if (g.mouseActive == yes && promptOpen(g)) showPointer(g);
}

void readInput(GameState& g) {
  g.lastKey.clear();
  bool handClick = false;
  if (g.mouseActive != no) {
    presentScreen(g);
    readMouse(g);
    g.lastKey = clickResult(g, handClick);
  }
  if (g.lastKey.empty()) {
    std::string key = readKey(g);
    if (key.empty()) return;  // most polls find nothing
    g.lastKey = std::move(key);
  }
  if (handClick) {
    serveFunctionKeys(g);
  } else if (g.lastKey.size() == 1) {
    g.lastKey = foldCommandLetter(g.lastKey);
  } else {
    g.lastKey = g.lastKey.substr(1, 1);
    serveFunctionKeys(g);
  }
  if (g.lastKey == "X" && g.firstInputPending == no) {
    // The pointer stays hidden after it until the next prompt shows it.
    showBossScreen(g, normalForeground, normalBackground, g.bossSnapshot);
    g.lastKey.clear();
  }
  if (g.firstInputPending == yes) g.firstInputPending = no;
}

}  // namespace kez
