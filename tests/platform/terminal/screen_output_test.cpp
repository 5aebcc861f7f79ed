#include "platform/terminal/screen_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>
#undef columns
#undef lines

#include "emulated_terminal.h"

namespace kez {
namespace {

constexpr ColourMode colourModes[] = {ColourMode::eight, ColourMode::sixteen,
                                      ColourMode::palette256};

// What a PC colour shows as: terminal colour and bold.
std::pair<int, bool> shownForeground(int colour, ColourMode mode) {
  CellLook look = lookOfCell('A', colour | 0x10, mode, true);
  return {look.foreground, look.bold};
}

TEST(LookOfCell, NoTwoOfTheSixteenColoursLookAlike) {
  for (ColourMode mode : colourModes) {
    std::set<std::pair<int, bool>> looks;
    for (int colour = 0; colour < 16; ++colour) looks.insert(shownForeground(colour, mode));
    EXPECT_EQ(looks.size(), 16u) << "mode " << static_cast<int>(mode);
    std::set<int> backgrounds;
    for (int colour = 0; colour < 8; ++colour) {
      backgrounds.insert(lookOfCell(' ', colour << 4, mode, true).background);
    }
    EXPECT_EQ(backgrounds.size(), 8u) << "mode " << static_cast<int>(mode);
  }
}

struct ColourCase {
  const char* name;
  int attribute;
  ColourMode mode;
  int foreground, background;
  bool bold;
};

TEST(LookOfCell, PcColoursAsTheTerminalNumbersThem) {
  const ColourCase cases[] = {
      // The terminal's order is black, red, green, yellow, blue, ...
      {"white on blue, 16 colours", 0x1F, ColourMode::sixteen, 15, 4, false},
      {"red on light grey, 16 colours", 0x74, ColourMode::sixteen, 1, 7, false},
      {"brown on cyan, 16 colours", 0x36, ColourMode::sixteen, 3, 6, false},
      {"yellow is bright brown, 16 colours", 0x0E, ColourMode::sixteen, 11, 0, false},
      {"white on blue, 8 colours: bold light grey", 0x1F, ColourMode::eight, 7, 4, true},
      {"light cyan, 8 colours: bold cyan", 0x0B, ColourMode::eight, 6, 0, true},
      {"light grey, 8 colours: not bold", 0x07, ColourMode::eight, 7, 0, false},
      // The PC palette itself: 0000AA blue, AA5500 brown (not dark yellow).
      {"white on blue, 256 colours", 0x1F, ColourMode::palette256, 231, 19, false},
      {"brown on black, 256 colours", 0x06, ColourMode::palette256, 130, 16, false},
  };
  for (const ColourCase& c : cases) {
    CellLook look = lookOfCell('A', c.attribute, c.mode, true);
    EXPECT_EQ(look.foreground, c.foreground) << c.name;
    EXPECT_EQ(look.background, c.background) << c.name;
    EXPECT_EQ(look.bold, c.bold) << c.name;
    EXPECT_FALSE(look.blink) << c.name;
  }
}

TEST(LookOfCell, TheBlinkBitBlinksAndLeavesTheColours) {
  for (ColourMode mode : colourModes) {
    CellLook steady = lookOfCell(16, 0x1C, mode, true);
    CellLook blinking = lookOfCell(16, 0x9C, mode, true);  // the turn marker, 28 on 1
    EXPECT_TRUE(blinking.blink);
    EXPECT_EQ(blinking.foreground, steady.foreground);
    EXPECT_EQ(blinking.background, steady.background);
  }
}

TEST(LookOfCell, WithoutColoursLightBackgroundsAreReversed) {
  CellLook card = lookOfCell(179, 0x7B, ColourMode::none, true);  // a card's frame
  EXPECT_TRUE(card.reverse);
  EXPECT_TRUE(card.bold);
  EXPECT_FALSE(lookOfCell('A', 0x17, ColourMode::none, true).reverse);
}

struct CharacterCase {
  int code;
  char32_t unicode;  // shown under UTF-8
  char lineDrawing;  // the stand-in without it (0: none)
  bool reversed;     // ... or a reversed blank
};

TEST(LookOfCell, BoxAndBlockCharactersWithAndWithoutUtf8) {
  const CharacterCase cases[] = {
      {218, U'┌', 'l', false}, {196, U'─', 'q', false}, {191, U'┐', 'k', false},
      {179, U'│', 'x', false}, {192, U'└', 'm', false}, {217, U'┘', 'j', false},
      {201, U'╔', 'l', false}, {205, U'═', 'q', false}, {187, U'╗', 'k', false},
      {186, U'║', 'x', false}, {200, U'╚', 'm', false}, {188, U'╝', 'j', false},
      {204, U'╠', 't', false}, {185, U'╣', 'u', false}, {203, U'╦', 'w', false},
      {202, U'╩', 'v', false}, {206, U'╬', 'n', false}, {197, U'┼', 'n', false},
      {177, U'▒', 'a', false}, {249, U'∙', '~', false}, {220, U'▄', 0, true},
      {223, U'▀', 0, true},    {'A', U'A', 0, false},
  };
  for (const CharacterCase& c : cases) {
    CellLook utf8 = lookOfCell(c.code, 0x1F, ColourMode::palette256, true);
    EXPECT_EQ(utf8.character, c.unicode) << c.code;
    EXPECT_EQ(utf8.lineDrawing, 0) << c.code;
    EXPECT_FALSE(utf8.reverse) << c.code;
    CellLook plain = lookOfCell(c.code, 0x1F, ColourMode::palette256, false);
    EXPECT_EQ(plain.lineDrawing, c.lineDrawing) << c.code;
    EXPECT_EQ(plain.reverse, c.reversed) << c.code;
    if (c.reversed) {
      EXPECT_EQ(plain.character, U' ') << c.code;
    }
  }
}

// What covers a blank cell whole: its background, or reversed its
// foreground; and what a character's strokes are drawn in. Where the
// colour is the terminal's own (-1), which of its two it is counts.
struct Paint {
  int colour;
  bool bold;
  bool terminalForeground;
  bool operator==(const Paint&) const = default;
};

Paint paint(int colour, bool bold, bool foreground) {
  return {colour, bold, colour < 0 && foreground};
}

Paint fillOf(const CellLook& blank) {
  if (blank.reverse) return paint(blank.foreground, blank.bold, true);
  return paint(blank.background, false, false);
}

Paint inkOf(const CellLook& text) {
  if (text.reverse) return paint(text.background, false, false);
  return paint(text.foreground, text.bold, true);
}

TEST(LookOfCell, AHalfBlockInOneColourFillsItsCellAndABlinkingBlockKeepsItsGlyph) {
  struct Case {
    int code, attribute;
    char32_t shown;  // under UTF-8
  };
  const Case cases[] = {
      {220, 0x44, U' '},  // red on red: the whole cell red
      {223, 0x11, U' '}, {221, 0x77, U' '},
      {222, 0x00, U' '}, {220, 0x14, U'▄'},  // two colours: only the glyph shows both
      {223, 0x79, U'▀'},                     // light blue on grey: not one colour
      {219, 0x9C, U'█'},                     // blinking: the glyph blinks, a background would not
  };
  for (const Case& c : cases) {
    CellLook look = lookOfCell(c.code, c.attribute, ColourMode::palette256, true);
    EXPECT_EQ(look.character, c.shown) << c.code << " in " << c.attribute;
    if (c.shown == U' ') {
      EXPECT_EQ(fillOf(look), inkOf(lookOfCell('A', c.attribute, ColourMode::palette256, true)));
    }
  }
}

struct SizeCase {
  int rows, columns;
  const char* has;
  const char* lacks;
};

TEST(SizeMessage, SaysWhatTheTerminalHasAndWhatItLacks) {
  const SizeCase cases[] = {
      {24, 80, "This terminal is 80 x 24.", "Please give it one more row."},
      {25, 79, "This terminal is 79 x 25.", "Please give it one more column."},
      {24, 79, "This terminal is 79 x 24.", "Please give it one more row and one more column."},
      {20, 70, "This terminal is 70 x 20.", "Please give it 5 more rows and 10 more columns."},
      {30, 60, "This terminal is 60 x 30.", "Please give it 20 more columns."},
      {1, 1, "This terminal is 1 x 1.", "Please give it 24 more rows and 79 more columns."},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(sizeMessage(c.rows, c.columns),
              (std::vector<std::string>{"Kez needs a terminal of 80 x 25.", c.has, c.lacks,
                                        "Or press Q or Esc to leave."}));
  }
}

TEST(SizeMessage, SaysWhereTheTerminalsSizeCannotBeTold) {
  EXPECT_EQ(sizeMessage(24, 80, false),
            (std::vector<std::string>{
                "Kez needs a terminal of 80 x 25.", "Kez cannot tell this terminal's size.",
                "Please set LINES and COLUMNS to its size.", "Or press Q or Esc to leave."}));
}

TEST(PointerAttribute, InvertsTheColoursKeepingIntensityAndBlink) {
  EXPECT_EQ(pointerAttribute(0x1F), 0x68);  // white on blue: dark grey on brown
  EXPECT_EQ(pointerAttribute(0x9C), 0xEB);  // the blinking marker stays blinking
  for (int attribute = 0; attribute < 256; ++attribute) {
    EXPECT_EQ(pointerAttribute(pointerAttribute(attribute)), attribute);
    EXPECT_NE(pointerAttribute(attribute) & 0x77, attribute & 0x77);
  }
}

// The screen output for a terminal type, as setupterm reads its terminfo
// entry, with an emulated terminal fed what it makes: of the same size, or
// of a larger one, to see what would fall outside the terminal.
class OutputToEmulator {
 public:
  OutputToEmulator(const char* type, bool utf8, int rows = 25, int columns = 80,
                   int emulatedRows = 0, int emulatedColumns = 0)
      : terminal(emulatedRows > 0 ? emulatedRows : rows,
                 emulatedColumns > 0 ? emulatedColumns : columns, utf8) {
    int status = 0;
    ready = setupterm(type, fileno(stderr), &status) == OK;
    if (!ready) return;
    entry = cur_term;
    startScreenOutput(out, utf8, rows, columns);  // the codes are read here, once
  }
  ~OutputToEmulator() {
    if (entry != nullptr) del_curterm(entry);
  }
  // Shows the cells and returns the bytes that made them, fed to the emulator.
  std::string show(const ScreenSnapshot& cells, bool everything = false) {
    showCells(out, cells, everything);
    std::string bytes = takeScreenBytes(out);
    terminal.feed(bytes);
    return bytes;
  }
  bool ready = false;
  TERMINAL* entry = nullptr;
  ScreenOutput out;
  test::EmulatedTerminal terminal;
};

// A screen of text in one attribute: the alphabet over and over.
ScreenSnapshot lettered(int attribute) {
  ScreenSnapshot cells{};
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = static_cast<std::uint8_t>('A' + (i / 2) % 26);
    cells[i + 1] = static_cast<std::uint8_t>(attribute);
  }
  return cells;
}

// A screen of blanks in one attribute, with text from (row, column).
ScreenSnapshot blankWith(int attribute, int row = 1, int column = 1, const std::string& text = "") {
  ScreenSnapshot cells{};
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = ' ';
    cells[i + 1] = static_cast<std::uint8_t>(attribute);
  }
  for (std::size_t k = 0; k < text.size(); ++k) {
    cells[cellIndex(row, column + static_cast<int>(k))] = static_cast<std::uint8_t>(text[k]);
  }
  return cells;
}

// Every character code and every attribute, each cell a pair of them.
ScreenSnapshot everyCharacterAndAttribute() {
  ScreenSnapshot cells{};
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = static_cast<std::uint8_t>((i / 2) % 256);
    cells[i + 1] = static_cast<std::uint8_t>((i / 2 * 7) % 256);
  }
  return cells;
}

// The SGR sequences in the bytes.
int sgrSequences(const std::string& bytes) {
  int count = 0;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 2)) {
    std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && bytes[end] == 'm') ++count;
  }
  return count;
}

// Each repeat (CSI n b) follows a character of one byte, the only kind
// terminfo's rep and some terminals take.
bool repeatsSingleBytes(const std::string& bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 2)) {
    std::size_t end = bytes.find_first_not_of("0123456789", at + 2);
    if (end == std::string::npos || bytes[end] != 'b' || end == at + 2) continue;
    if (at == 0 || (static_cast<unsigned char>(bytes[at - 1]) & 0x80) != 0) return false;
  }
  return true;
}

// The background an ANSI terminal has set after the bytes, read from
// their SGR sequences; and whether it erased (ech, el, or a clear) while
// that background was a colour.
struct AnsiBackground {
  int colour = -1;
  bool erasedInColour = false;
  void feed(const std::string& bytes) {
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
         at = bytes.find("\x1b[", at + 2)) {
      std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
      if (end == std::string::npos) return;
      std::string numbers = bytes.substr(at + 2, end - at - 2);
      char code = bytes[end];
      if (code == 'm') setBy(numbers);
      if ((code == 'X' || code == 'K' || code == 'J') && colour >= 0) erasedInColour = true;
    }
  }
  void setBy(const std::string& numbers) {
    std::vector<int> n;
    std::istringstream in(numbers);
    for (std::string part; std::getline(in, part, ';');)
      n.push_back(part.empty() ? 0 : std::stoi(part));
    if (n.empty()) n.push_back(0);
    for (std::size_t k = 0; k < n.size(); ++k) {
      if (n[k] == 0 || n[k] == 49) colour = -1;
      if (n[k] >= 40 && n[k] <= 47) colour = n[k] - 40;
      if (n[k] >= 100 && n[k] <= 107) colour = n[k] - 92;
      if ((n[k] == 38 || n[k] == 48) && k + 2 < n.size() && n[k + 1] == 5) {
        if (n[k] == 48) colour = n[k + 2];
        k += 2;
      }
    }
  }
};

struct TerminalCase {
  const char* type;
  bool utf8;
};

// Each terminal type of the kinds Kez meets, with and without UTF-8.
constexpr TerminalCase terminalCases[] = {
    {"xterm-256color", true}, {"xterm-256color", false}, {"xterm", true}, {"screen", true},
    {"screen", false},        {"tmux-256color", true},   {"linux", true}, {"linux", false},
    {"vt100", false},         {"vt220", false},
};

// How a terminal shows bold and reverse: xterm brightens a bold foreground
// of the first 8 colours and then swaps the two colours for reverse; the
// Linux console swaps first and then brightens the new foreground, and a
// blinking cell blinks (linux-16color's bright backgrounds come with blink).
enum class BoldAndReverse { xterm, linuxConsole };

// The colour a cell of the emulator shows by those rules: the background
// for a blank, the foreground for anything else; -2 where it blinks.
int shownColour(const test::EmulatedCell& cell, BoldAndReverse rules) {
  int foreground = cell.foreground;
  int background = cell.background;
  if (rules == BoldAndReverse::linuxConsole && cell.blink) return -2;
  auto brighten = [&] {
    if (cell.bold && foreground >= 0 && foreground < 8) foreground += 8;
  };
  if (rules == BoldAndReverse::xterm) brighten();
  if (cell.reverse) std::swap(foreground, background);
  if (rules == BoldAndReverse::linuxConsole) brighten();
  return cell.character == U' ' ? background : foreground;
}

// A full block in each of the 16 colours on each of the 8 backgrounds (a
// card's inside is its colour on light grey), each beside a letter in the
// same colours, on terminals of 8, 16 and 256 colours: by xterm's rules
// and by the Linux console's, the block shows the colour the letter is
// written in, the PC's or its nearest there. Without UTF-8 and without the
// line-drawing set's solid block (xterm's), a bright one in 8 colours can
// only be a blank in bold and reverse, right by xterm's rules alone.
TEST(ScreenOutput, AFullBlockShowsItsColourByXtermsRulesAndTheLinuxConsolesInEveryColourMode) {
  const TerminalCase cases[] = {
      {"xterm", true},          {"xterm", false},         {"linux", true},
      {"linux", false},         {"xterm-16color", true},  {"linux-16color", true},
      {"linux-16color", false}, {"xterm-256color", true}, {"screen", true},
  };
  ScreenSnapshot cells = blankWith(0x17);
  for (int background = 0; background < 8; ++background) {
    for (int colour = 0; colour < 16; ++colour) {
      std::size_t at = cellIndex(1 + background, 1 + 3 * colour);
      auto attribute = static_cast<std::uint8_t>(background << 4 | colour);
      cells[at] = 219;
      cells[at + 1] = attribute;
      cells[at + 2] = 'A';
      cells[at + 3] = attribute;
    }
  }
  for (const TerminalCase& c : cases) {
    OutputToEmulator t(c.type, c.utf8);
    ASSERT_TRUE(t.ready) << c.type;
    t.show(cells);
    bool blockOfItsOwn = c.utf8 || t.out.blocks.solidBlock;
    for (BoldAndReverse rules : {BoldAndReverse::xterm, BoldAndReverse::linuxConsole}) {
      if (rules == BoldAndReverse::linuxConsole && !blockOfItsOwn) continue;
      for (int background = 0; background < 8; ++background) {
        for (int colour = 0; colour < 16; ++colour) {
          int block = shownColour(t.terminal.cell(background, 3 * colour), rules);
          int letter = shownColour(t.terminal.cell(background, 3 * colour + 1), rules);
          EXPECT_EQ(block, letter)
              << c.type << (c.utf8 ? " UTF-8" : "") << ", colour " << colour << " on " << background
              << (rules == BoldAndReverse::xterm ? " as xterm shows it"
                                                 : " as the Linux console shows it");
        }
      }
    }
  }
}

TEST(ScreenOutput, TheTerminalShowsEveryCellAsAskedThroughChangesOfEveryKind) {
  for (auto [order, orderName] : {std::pair{CellOrder::shorter, " in the shorter order"},
                                  {CellOrder::rowByRow, " row by row"},
                                  {CellOrder::lookByLook, " a look at a time"}}) {
    for (const TerminalCase& c : terminalCases) {
      SCOPED_TRACE(std::string(c.type) + (c.utf8 ? " UTF-8" : " without UTF-8") + orderName);
      OutputToEmulator t(c.type, c.utf8);
      ASSERT_TRUE(t.ready);
      t.out.order = order;
      // A terminal that erases in its own colours alone is never asked to
      // erase in another: the emulator would show it, the terminal not.
      bool onlyOwnColours = tigetflag("bce") <= 0;
      AnsiBackground background;
      bool singleBytesRepeated = true;
      auto show = [&](const ScreenSnapshot& cells) {
        std::string bytes = t.show(cells);
        background.feed(bytes);
        singleBytesRepeated = singleBytesRepeated && repeatsSingleBytes(bytes);
      };
      ScreenSnapshot cells = everyCharacterAndAttribute();
      show(cells);
      EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "");
      // Changes in runs and alone, in every attribute, the last cell among
      // them, and runs of one cell repeated (blanks among them) up to a row
      // long: each set of changes on the screen the last left.
      unsigned seed = 12345;
      auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
      };
      for (int refresh = 0; refresh < 60; ++refresh) {
        for (int change = 0; change < 30; ++change) {
          std::size_t cell = next(3) == 0 ? cellIndex(25, 80) / 2 : next(2000);
          bool alike = next(3) == 0;
          std::size_t run = alike ? 1 + next(80) : 1 + next(6);
          auto character = static_cast<std::uint8_t>(next(2) == 0 ? ' ' : next(256));
          auto attribute = static_cast<std::uint8_t>(next(256));
          for (std::size_t k = cell; k < cell + run && k < 2000; ++k) {
            cells[2 * k] = alike ? character : static_cast<std::uint8_t>(next(256));
            cells[2 * k + 1] = alike ? attribute : static_cast<std::uint8_t>(next(256));
          }
        }
        show(cells);
        ASSERT_EQ(test::differingCells(t.terminal, t.out, cells), "") << "refresh " << refresh;
      }
      EXPECT_EQ(t.terminal.scrolledLines(), 0);
      EXPECT_TRUE(singleBytesRepeated);
      if (onlyOwnColours) {
        EXPECT_FALSE(background.erasedInColour);
      }
    }
  }
}

TEST(ScreenOutput, OnlyWhatChangedIsSentAndColoursOnlyWhenTheyChange) {
  OutputToEmulator t("xterm-256color", true);
  ASSERT_TRUE(t.ready);
  const std::string reset = t.out.writer.codes.normal;
  auto resets = [&reset](const std::string& bytes) {
    return bytes.find(reset) != std::string::npos || bytes.find("\x1b[0;") != std::string::npos ||
           bytes.find("\x1b[m") != std::string::npos;
  };
  ScreenSnapshot cells = lettered(0x1F);
  EXPECT_GT(t.show(cells).size(), 2000u);
  EXPECT_EQ(t.show(cells), "");  // nothing changed, nothing sent

  cells[cellIndex(20, 45)] = 196;  // a spinner step, white on blue as all around it
  std::string step = t.show(cells);
  EXPECT_LE(step.size(), 12u) << "a move and the character";
  EXPECT_FALSE(resets(step));
  EXPECT_EQ(step.find("38;5"), std::string::npos);

  cells[cellIndex(20, 45)] = '\\';  // the next step: one column back
  EXPECT_LE(t.show(cells).size(), 2u);

  cells[cellIndex(7, 40) + 1] = 0x9C;  // the turn marker blinks, then stops
  std::string blinking = t.show(cells);
  EXPECT_TRUE(t.terminal.cell(6, 39).blink);
  EXPECT_FALSE(resets(blinking)) << "blink is only added";
  EXPECT_EQ(sgrSequences(blinking), 1) << "blink and colour in one sequence";
  cells[cellIndex(7, 40) + 1] = 0x1F;
  EXPECT_TRUE(resets(t.show(cells))) << "blink can only be reset";
  EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "");

  EXPECT_GT(t.show(cells, true).size(), 2000u);  // a full repaint when asked
  EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "");
}

TEST(ScreenOutput, WithoutTheBlinkAttributeBlinkingCellsAreSentSteady) {
  OutputToEmulator t("xterm-256color", true);
  ASSERT_TRUE(t.ready);
  ScreenSnapshot cells = lettered(0x1F);
  cells[cellIndex(7, 40) + 1] = 0x9C;  // the turn marker
  cells[cellIndex(1, 1) + 1] = 0x97;   // the boss screen's cursor
  t.show(cells);
  EXPECT_TRUE(t.terminal.cell(6, 39).blink);
  setBlinkAttribute(t.out, false);
  std::string steady = t.show(cells);
  for (auto [row, column] : {std::pair{6, 39}, {0, 0}}) {
    EXPECT_FALSE(t.terminal.cell(row, column).blink) << row << ", " << column;
  }
  EXPECT_LE(steady.size(), 60u) << "the two cells alone";
  cells[cellIndex(12, 12) + 1] = 0x9E;
  t.show(cells);
  EXPECT_FALSE(t.terminal.cell(11, 11).blink);
  EXPECT_EQ(t.terminal.cell(11, 11).foreground,
            lookOfCell('A', 0x9E, t.out.colours, true).foreground);
  setBlinkAttribute(t.out, true);
  t.show(cells);
  EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "");
}

TEST(ScreenOutput, RunsOfOneCellAreRepeatedOrErasedAndTheColoursSetInOneSequence) {
  OutputToEmulator t("xterm-256color", true);
  ASSERT_TRUE(t.ready);
  ScreenSnapshot cells = lettered(0x1F);
  t.show(cells);
  struct Case {
    const char* what;
    int row, first, last;  // the cells changed, columns from 1
    int character, attribute;
    std::size_t most;  // bytes: the move, the colours, the cells
  };
  const Case cases[] = {
      {"60 dashes in red on grey: the colours in one sequence, the dash repeated", 5, 11, 70, '-',
       0x74, 7 + 20 + 1 + 5},
      {"60 double lines: each one sent, as a repeat takes one byte", 6, 11, 70, 205, 0x74,
       7 + 60 * 3},
      {"blanks to the end of the row in blue: the background alone set, the row erased", 20, 3, 80,
       ' ', 0x1F, 7 + 10 + 3},
      {"blanks within a row, blue on blue: erased in the blue set", 21, 3, 78, ' ', 0x11, 7 + 4},
      {"blanks to the end of the last row: erased, its last cell too", 25, 1, 80, ' ', 0x1F, 5 + 3},
      {"a row of blocks in yellow: blanks on yellow, repeated", 8, 1, 80, 219, 0x7E,
       4 + 11 + 1 + 5},
  };
  for (const Case& c : cases) {
    for (int column = c.first; column <= c.last; ++column) {
      cells[cellIndex(c.row, column)] = static_cast<std::uint8_t>(c.character);
      cells[cellIndex(c.row, column) + 1] = static_cast<std::uint8_t>(c.attribute);
    }
    std::string bytes = t.show(cells);
    EXPECT_LE(bytes.size(), c.most) << c.what << ": " << ::testing::PrintToString(bytes);
    EXPECT_LE(sgrSequences(bytes), 1) << c.what;
    EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "") << c.what;
  }
}

TEST(ScreenOutput, TheForegroundOfABlankIsNeverSentForItsOwnSake) {
  OutputToEmulator t("xterm-256color", true);
  ASSERT_TRUE(t.ready);
  ScreenSnapshot cells = blankWith(0x1F, 10, 10, "Kez");
  t.show(cells);
  cells[cellIndex(10, 30) + 1] = 0x1E;  // a blank's foreground alone changes: nothing shows
  EXPECT_EQ(t.show(cells), "");
  EXPECT_TRUE(showsCells(t.out, cells));
  // Text, blanks of another foreground, and text: one colour for the text.
  for (int column = 20; column <= 30; ++column) {
    cells[cellIndex(12, column)] = column == 20 || column == 30 ? 'X' : ' ';
    cells[cellIndex(12, column) + 1] = column == 20 || column == 30 ? 0x1A : 0x1C;
  }
  std::string bytes = t.show(cells);
  EXPECT_EQ(bytes.find("38;5;203"), std::string::npos) << "the blanks' light red";
  EXPECT_EQ(sgrSequences(bytes), 1);
  EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "");
}

TEST(ScreenOutput, TheCursorGoesTheCheapestWayAndAClearLeavesOnlyWhatDiffersFromIt) {
  OutputToEmulator t("xterm-256color", true);
  ASSERT_TRUE(t.ready);
  ScreenSnapshot cells = lettered(0x1F);
  std::string first = t.show(blankWith(0x1F, 1, 1, "Just a moment..."));
  EXPECT_LE(first.size(), 60u) << "a clear in blue and the text";
  EXPECT_EQ(test::differingCells(t.terminal, t.out, blankWith(0x1F, 1, 1, "Just a moment...")), "");
  t.show(cells);
  struct Case {
    const char* what;
    int fromRow, fromColumn, toRow, toColumn;  // the two cells changed in turn, from 1
    std::size_t most;                          // bytes of the move
  };
  const Case cases[] = {
      {"the next cell", 5, 10, 5, 11, 0},
      {"the same cell again", 5, 10, 5, 10, 1},
      {"three cells on, right already: written again", 5, 10, 5, 14, 3},
      {"30 cells on", 5, 10, 5, 41, 5},
      {"the start of the next row", 5, 10, 6, 1, 2},
      {"the same column two rows down", 5, 10, 7, 11, 4},
      {"the top left cell", 5, 10, 1, 1, 3},
      {"far off", 5, 10, 20, 60, 8},
  };
  for (const Case& c : cases) {
    cells[cellIndex(c.fromRow, c.fromColumn)] = '1';
    t.show(cells);
    cells[cellIndex(c.toRow, c.toColumn)] = '2';
    EXPECT_LE(t.show(cells).size(), c.most + 1) << c.what;
    EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "") << c.what;
    cells = lettered(0x1F);
    t.show(cells);
  }
}

// A card face in its colour on the table: the frame and the blocks inside
// in (colour, light grey), the word in white on the colour.
ScreenSnapshot cardsOnTheTable() {
  ScreenSnapshot cells = blankWith(0x1F);
  const int colours[] = {11, 10, 4, 14, 0};  // blue, green, red, yellow, wild
  for (int k = 0; k < 5; ++k) {
    int top = 3 + 6 * (k % 3);
    int left = 5 + 12 * k;
    auto frame = static_cast<std::uint8_t>(0x70 | colours[k]);
    auto word = static_cast<std::uint8_t>((colours[k] & 7) << 4 | 15);
    const int glyph[5][3] = {
        {218, 196, 191}, {179, 219, 179}, {179, 219, 179}, {179, 219, 179}, {192, 196, 217}};
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 9; ++c) {
        std::size_t i = cellIndex(top + r, left + c);
        cells[i] = static_cast<std::uint8_t>(glyph[r][c == 0 ? 0 : c == 8 ? 2 : 1]);
        cells[i + 1] = frame;
      }
    }
    for (int c = 0; c < 4; ++c) {
      cells[cellIndex(top + 2, left + 2 + c)] = static_cast<std::uint8_t>("Skip"[c]);
      cells[cellIndex(top + 2, left + 2 + c) + 1] = word;
    }
  }
  return cells;
}

TEST(ScreenOutput, CardsGoALookAtATimeWhereThatIsShorterThanRowByRow) {
  // Cards on the table, then moved: each refresh in each order from the
  // same screen.
  ScreenSnapshot table = blankWith(0x1F, 1, 1, "Deck");
  ScreenSnapshot cards = cardsOnTheTable();
  ScreenSnapshot moved = blankWith(0x1F);
  for (std::size_t i = 0; i + 2 * 3 < cards.size(); i += 2) {
    moved[i + 2 * 3] = cards[i];
    moved[i + 2 * 3 + 1] = cards[i + 1];
  }
  std::size_t sent[3][2] = {};
  const CellOrder orders[] = {CellOrder::shorter, CellOrder::rowByRow, CellOrder::lookByLook};
  for (int k = 0; k < 3; ++k) {
    OutputToEmulator t("xterm-256color", true);
    ASSERT_TRUE(t.ready);
    t.show(table);
    t.out.order = orders[k];
    sent[k][0] = t.show(cards).size();
    sent[k][1] = t.show(moved).size();
    EXPECT_EQ(test::differingCells(t.terminal, t.out, moved), "") << k;
  }
  for (int refresh = 0; refresh < 2; ++refresh) {
    EXPECT_LT(sent[2][refresh], sent[1][refresh]) << "refresh " << refresh;
    EXPECT_EQ(sent[0][refresh], std::min(sent[1][refresh], sent[2][refresh]))
        << "refresh " << refresh;
  }
}

template <class Look>
Paint fillOfCell(const Look& blank) {
  if (blank.reverse) return paint(blank.foreground, blank.bold, true);
  return paint(blank.background, false, false);
}

template <class Look>
Paint inkOfCell(const Look& text) {
  if (text.reverse) return paint(text.background, false, false);
  return paint(text.foreground, text.bold, true);
}

TEST(ScreenOutput, CardsAreSolidInsideTheirFrameInEveryTerminal) {
  ScreenSnapshot cells = cardsOnTheTable();
  for (const TerminalCase& c : terminalCases) {
    SCOPED_TRACE(std::string(c.type) + (c.utf8 ? " UTF-8" : " without UTF-8"));
    OutputToEmulator t(c.type, c.utf8);
    ASSERT_TRUE(t.ready);
    t.show(cells);
    EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "");
    for (int k = 0; k < 5; ++k) {
      int top = 3 + 6 * (k % 3);
      int left = 5 + 12 * k;
      // Inside the frame every cell not lettered is a blank filled with
      // what the frame's lines are drawn in; a bright card in 8 colours,
      // where no blank has its colour, has its blocks drawn in it.
      Paint lines = inkOfCell(t.terminal.cell(top, left - 1));
      bool blocksDrawn = t.out.colours == ColourMode::eight &&
                         (cells[cellIndex(top, left) + 1] & 8) != 0 &&
                         (c.utf8 || t.out.blocks.solidBlock);
      for (int r = 1; r <= 3; ++r) {
        for (int col = 1; col <= 7; ++col) {
          if (r == 2 && col >= 2 && col <= 5) continue;
          test::EmulatedCell inside = t.terminal.cell(top - 1 + r, left - 1 + col);
          std::string where = "card " + std::to_string(k) + ", row " + std::to_string(r) +
                              ", column " + std::to_string(col);
          if (blocksDrawn) {
            EXPECT_EQ(inside.character, c.utf8 ? U'█' : U'0') << where;
            EXPECT_EQ(inkOfCell(inside), lines) << where;
          } else {
            EXPECT_EQ(inside.character, U' ') << where;
            EXPECT_EQ(fillOfCell(inside), lines) << where;
          }
        }
      }
    }
  }
}

TEST(ScreenOutput, FullBlocksAndHalfBlocksOfOneColourFillTheirCellsUnderUtf8) {
  // Each attribute's block beside a letter in the same attribute, and a
  // half block in one colour on the same beside a letter in it.
  ScreenSnapshot cells = blankWith(0x1F);
  for (int attribute = 0; attribute < 128; ++attribute) {
    int row = 1 + attribute / 20;
    int column = 1 + 4 * (attribute % 20);
    cells[cellIndex(row, column)] = 219;
    cells[cellIndex(row, column) + 1] = static_cast<std::uint8_t>(attribute);
    cells[cellIndex(row, column + 1)] = 'A';
    cells[cellIndex(row, column + 1) + 1] = static_cast<std::uint8_t>(attribute);
  }
  for (int colour = 0; colour < 8; ++colour) {
    auto attribute = static_cast<std::uint8_t>(colour << 4 | colour);
    cells[cellIndex(10, 1 + 4 * colour)] = static_cast<std::uint8_t>(220 + colour % 4);
    cells[cellIndex(10, 1 + 4 * colour) + 1] = attribute;
    cells[cellIndex(10, 2 + 4 * colour)] = 'A';
    cells[cellIndex(10, 2 + 4 * colour) + 1] = attribute;
  }
  for (const TerminalCase& c : terminalCases) {
    if (!c.utf8) continue;
    SCOPED_TRACE(c.type);
    OutputToEmulator t(c.type, true);
    ASSERT_TRUE(t.ready);
    t.show(cells);
    EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "");
    for (int row = 0; row < 10; ++row) {
      for (int column = 0; column < 80; column += 4) {
        std::size_t at = cellIndex(row + 1, column + 1);
        if (cells[at] == ' ') continue;
        // In 8 colours a bright full block has no blank of its colour: it
        // is drawn as the block in its colour.
        bool drawn =
            cells[at] == 219 && t.out.colours == ColourMode::eight && (cells[at + 1] & 8) != 0;
        test::EmulatedCell block = t.terminal.cell(row, column);
        Paint letter = inkOfCell(t.terminal.cell(row, column + 1));
        EXPECT_EQ(block.character, drawn ? U'█' : U' ') << "row " << row << ", column " << column;
        EXPECT_EQ(drawn ? inkOfCell(block) : fillOfCell(block), letter)
            << "row " << row << ", column " << column;
      }
    }
  }
}

// After every refresh, whatever it sent, the cursor is where the game wrote
// last (the console's position): in the terminal's cell of that screen
// cell, a column past the last held to it; with nothing to send and the
// cursor there already, nothing is sent.
TEST(ScreenOutput, TheCursorIsLeftAtTheConsolesPositionAfterEveryRefresh) {
  struct Case {
    const char* type;
    int rows, columns;          // the terminal's
    int row, column;            // the console's position
    int shownRow, shownColumn;  // the terminal's cursor, from 0
  };
  const Case cases[] = {
      {"xterm-256color", 25, 80, 20, 67, 19, 66},  {"xterm-256color", 25, 80, 1, 81, 0, 79},
      {"xterm-256color", 31, 100, 20, 67, 22, 76}, {"screen", 25, 80, 22, 54, 21, 53},
      {"linux", 25, 80, 25, 80, 24, 79},           {"vt100", 25, 80, 11, 40, 10, 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.row) + ", " +
                 std::to_string(c.column));
    OutputToEmulator t(c.type, true, c.rows, c.columns);
    ASSERT_TRUE(t.ready);
    leaveCursorAt(t.out, c.row, c.column);
    ScreenSnapshot cells = cardsOnTheTable();
    t.show(cells);
    EXPECT_EQ(t.terminal.cursorRow(), c.shownRow);
    EXPECT_EQ(t.terminal.cursorColumn(), c.shownColumn);
    for (int row : {1, 13, 25}) {  // changes above, around and below it
      cells[cellIndex(row, 30)] = 'x';
      t.show(cells);
      EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "");
      EXPECT_EQ(t.terminal.cursorRow(), c.shownRow) << "after a change on row " << row;
      EXPECT_EQ(t.terminal.cursorColumn(), c.shownColumn) << "after a change on row " << row;
    }
    EXPECT_EQ(t.show(cells), "");
  }
}

TEST(ScreenOutput, ALargerTerminalShowsTheScreenCentredOnBlanksOfItsOwnColours) {
  OutputToEmulator t("xterm-256color", true, 31, 100);
  ASSERT_TRUE(t.ready);
  ScreenSnapshot cells = everyCharacterAndAttribute();
  t.show(cells);
  EXPECT_EQ(t.out.rowOffset, 3);
  EXPECT_EQ(t.out.columnOffset, 10);
  EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "");
  for (auto [row, column] : {std::pair{0, 0}, {2, 50}, {28, 50}, {15, 9}, {15, 90}}) {
    test::EmulatedCell around = t.terminal.cell(row, column);
    EXPECT_EQ(around.character, U' ');
    EXPECT_EQ(around.background, -1);
  }
}

TEST(ScreenOutput, ATooSmallTerminalShowsTheSizesAndThenTheScreenWhole) {
  OutputToEmulator t("xterm-256color", true, 20, 70);
  ASSERT_TRUE(t.ready);
  t.show(lettered(0x1F));
  EXPECT_FALSE(t.out.whole);
  EXPECT_TRUE(t.out.sizeMessageShown);
  EXPECT_EQ(t.terminal.rowText(8), "                   Kez needs a terminal of 80 x 25.");
  EXPECT_EQ(t.terminal.rowText(9), "                      This terminal is 70 x 20.");
  EXPECT_EQ(t.terminal.rowText(10), "           Please give it 5 more rows and 10 more columns.");
  EXPECT_EQ(t.terminal.rowText(11), "                     Or press Q or Esc to leave.");
  EXPECT_EQ(t.show(lettered(0x1F)), "");  // the message stands

  OutputToEmulator whole("xterm-256color", true);
  ASSERT_TRUE(whole.ready);
  resizeScreenOutput(whole.out, 20, 70);
  whole.show(lettered(0x1F));
  resizeScreenOutput(whole.out, 25, 80);
  whole.show(lettered(0x1F));
  EXPECT_TRUE(whole.out.whole);
  EXPECT_FALSE(whole.out.sizeMessageShown);
  EXPECT_EQ(test::differingCells(whole.terminal, whole.out, lettered(0x1F)), "");
}

TEST(ScreenOutput, TheSizeMessageOfATinyTerminalStaysInsideIt) {
  struct Case {
    int rows, columns;
    std::vector<std::string> shown;  // its rows
  };
  const Case cases[] = {
      {1, 1, {"K"}},
      {2, 10, {"Kez needs", "This termi"}},
      {3,
       40,
       {"    Kez needs a terminal of 80 x 25.", "        This terminal is 40 x 3.",
        "Please give it 22 more rows and 40 more"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    // The emulated terminal is larger: what the output writes outside the
    // terminal it believes in shows there.
    OutputToEmulator t("xterm-256color", true, c.rows, c.columns, 12, 60);
    ASSERT_TRUE(t.ready);
    t.show(lettered(0x1F));
    for (int row = 0; row < 12; ++row) {
      std::string text = t.terminal.rowText(row);
      if (row < c.rows) {
        EXPECT_EQ(text, c.shown[static_cast<std::size_t>(row)]) << "row " << row;
      } else {
        EXPECT_EQ(text, "") << "row " << row;
      }
    }
    EXPECT_EQ(t.terminal.scrolledLines(), 0);
  }
}

}  // namespace
}  // namespace kez
