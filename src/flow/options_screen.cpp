#include "flow/options_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "mouse/mouse.h"
#include "screen/console.h"

namespace kez {

// The prompts, each ending where its answer begins (column 37, or 46 for the
// mouse question).
constexpr std::string_view namePrompt = "                    Player's name : ";
constexpr std::string_view pausePrompt = "    Pause interval (1-9, seconds) : ";
constexpr std::string_view pointsPrompt = "          Number of points in game: ";
constexpr std::string_view verifyPrompt = "       Verify cards played? (Y/N) : ";
constexpr std::string_view beepPrompt = "  Beep when card is played? (Y/N) : ";
constexpr std::string_view okayPrompt = "           Parameters okay? (Y/N) : ";
constexpr std::string_view checkingText = "       Checking for mouse driver... ";
constexpr std::string_view mousePrompt = " Do you wish the mouse to be active? (Y/N) : ";

constexpr int nameRow = 1;
constexpr int pauseRow = 3;
constexpr int pointsRow = 5;
constexpr int verifyRow = 7;
constexpr int beepRow = 9;
constexpr int okayRow = 11;
constexpr int checkingRow = 13;
constexpr int detectionRow = 15;
constexpr int mouseRow = 17;
constexpr int decisionRow = 19;

constexpr int answerColumn = 37;
constexpr int mouseAnswerColumn = 46;

constexpr int throwAwayReads = 50;
constexpr std::size_t nameLimit = 10;
constexpr std::size_t pointsDigitLimit = 6;

// The most of an entry that fits on its row after the prompt with the
// cursor mark and its blank.
constexpr std::size_t entryRoom = screenColumns - (answerColumn - 1) - 2;

constexpr int enterCode = 13;
constexpr int backspaceCode = 8;
constexpr int blankCode = 32;

// The character code of a key: 0 for no key and for an extended key.
static int keyCode(const std::string& key) {
  if (key.size() != 1) return 0;
  return static_cast<unsigned char>(key[0]);
}

// Reads one key into lastKey and returns its code.
static int readOptionKey(GameState& g) {
  g.lastKey = readKey(g);
  return keyCode(g.lastKey);
}

// The same for the name, which takes a key as its label types it: a
// layout's own letters are no digits nor Latin letters here.
static int readNameKey(GameState& g) {
  g.lastKey = readTypedKey(g);
  return keyCode(g.lastKey);
}

static bool isDigit(int code) { return code >= '0' && code <= '9'; }

static bool isNameCharacter(int code) {
  return isDigit(code) || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

static bool isYesOrNo(int code) { return code == 'Y' || code == 'y' || code == 'N' || code == 'n'; }

// What of an entry is shown: the whole entry, or its last characters when it
// is longer than the row has room for, so the cursor mark stays in view.
static std::string_view shownPart(const std::string& entry) {
  std::string_view shown = entry;
  if (shown.size() > entryRoom) shown.remove_prefix(shown.size() - entryRoom);
  return shown;
}

// The prompt, the entry so far and the cursor mark.
static void writeEntry(GameState& g, int row, std::string_view prompt, const std::string& entry) {
  writeAt(g, row, 1, prompt);
  write(g, shownPart(entry));
  write(g, "_ ");
}

// The prompt and the accepted answer, with blanks over the cursor mark and
// over whatever longer entry was shown while typing.
static void writeAnswer(GameState& g, int row, std::string_view prompt, const std::string& answer,
                        const std::string& typed) {
  std::size_t shownWidth = shownPart(typed).size() + 2;
  std::size_t covered = shownWidth > answer.size() ? shownWidth - answer.size() : 0;
  std::size_t blanks = std::max<std::size_t>(2, covered);
  writeAt(g, row, 1, prompt);
  write(g, answer);
  write(g, std::string(blanks, ' '));
}

// The name: letters and digits, blanks after the first character, Backspace.
static void askName(GameState& g) {
  std::string name;
  for (;;) {
    writeEntry(g, nameRow, namePrompt, name);
    int code = readNameKey(g);
    if (code == enterCode) break;
    if (code == backspaceCode) {
      if (!name.empty()) name.pop_back();
    } else if (code == blankCode) {
      if (!name.empty()) name += ' ';
    } else if (isNameCharacter(code)) {
      name += static_cast<char>(code);
    }
  }
  std::string typed = name;
  if (name.empty()) name = "Player 1";
  if (name.size() > nameLimit) name.resize(nameLimit);
  g.playerName = name;
  writeAnswer(g, nameRow, namePrompt, name, typed);
}

// The pause interval: the first digit, or Enter for 3.
static void askPause(GameState& g) {
  int code = 0;
  for (;;) {
    writeEntry(g, pauseRow, pausePrompt, "");
    code = readOptionKey(g);
    if (isDigit(code) || code == enterCode) break;
  }
  std::string entry = code == enterCode ? "3" : std::string(1, static_cast<char>(code));
  writeAnswer(g, pauseRow, pausePrompt, entry, "");
  g.pauseSeconds = entry[0] - '0';
}

// The points that end a game: up to six digits, Backspace, Enter; empty
// means 500.
static void askPoints(GameState& g) {
  std::string entry;
  for (;;) {
    writeEntry(g, pointsRow, pointsPrompt, entry);
    int code = readOptionKey(g);
    if (code == enterCode) break;
    if (code == backspaceCode) {
      if (!entry.empty()) entry.pop_back();
    } else if (isDigit(code) && entry.size() < pointsDigitLimit) {
      entry += static_cast<char>(code);
    }
  }
  std::string typed = entry;
  if (entry.empty()) entry = "500";
  writeAnswer(g, pointsRow, pointsPrompt, entry, typed);
  int points = 0;
  for (char digit : entry) points = points * 10 + (digit - '0');
  g.targetPoints = points;
}

// Asks a Y/N question until Y, y, N or n (or Enter, taken as "y", when
// enterMeansYes) and writes the answer character at answerAt. Returns the
// answer character.
static char askYesNo(GameState& g, int row, std::string_view prompt, int answerAt,
                     bool enterMeansYes) {
  int code = 0;
  for (;;) {
    writeAt(g, row, 1, prompt);
    code = readOptionKey(g);
    if (isYesOrNo(code)) break;
    if (enterMeansYes && code == enterCode) {
      code = 'y';
      break;
    }
  }
  writeAt(g, row, answerAt, std::string(1, static_cast<char>(code)));
  return static_cast<char>(code);
}

static int yesUnlessNo(char answer) { return answer == 'N' || answer == 'n' ? no : yes; }

// One round of the options, from a cleared screen to the confirmation.
// Returns the confirmation's answer character.
static char askOptions(GameState& g) {
  setNormalColor(g);
  clearScreen(g);
  g.mouseActive = no;
  for (int i = 0; i < throwAwayReads; ++i) readKey(g);
  askName(g);
  askPause(g);
  askPoints(g);
  g.verifyPlays = yesUnlessNo(askYesNo(g, verifyRow, verifyPrompt, answerColumn, true));
  g.beepOnPlay = yesUnlessNo(askYesNo(g, beepRow, beepPrompt, answerColumn, true));
  return askYesNo(g, okayRow, okayPrompt, answerColumn, false);
}

// Looks for the mouse driver and, when there is one, asks whether to use it.
static void askMouse(GameState& g) {
  writeAt(g, checkingRow, 1, checkingText);
  moveTo(g, detectionRow, 1);
  detectMouse(g);
  if (g.mouseActive == no) {
    writeAt(g, detectionRow, 1, " No mouse driver detected -  you may only use the keyboard...");
    return;
  }
  writeAt(g, detectionRow, 1, " Mouse driver version " + g.mouseDriverVersion + " detected...");
  if (yesUnlessNo(askYesNo(g, mouseRow, mousePrompt, mouseAnswerColumn, false)) == no) {
    writeAt(g, decisionRow, 1, " Mouse is not active - you may only use the keyboard...");
    g.mouseActive = no;
  } else {
    writeAt(g, decisionRow, 1, " Mouse is active - you may use the mouse and/or the keyboard...");
  }
}

void runOptionsScreen(GameState& g) {
  while (yesUnlessNo(askOptions(g)) == no) {
  }
  askMouse(g);
  pause(g, 4);
}

}  // namespace kez
