#include "platform/terminal/screen_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <utility>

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
  CellLook card = lookOfCell(219, 0x7B, ColourMode::none, true);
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
      {177, U'▒', 'a', false}, {249, U'∙', '~', false}, {219, U'█', 0, true},
      {'A', U'A', 0, false},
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
              (std::vector<std::string>{"Kez needs a terminal of 80 x 25.", c.has, c.lacks}));
  }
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
// entry, with an emulated terminal of the same size fed what it makes.
class OutputToEmulator {
 public:
  OutputToEmulator(const char* type, bool utf8, int rows = 25, int columns = 80)
      : terminal(rows, columns, utf8) {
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

// Every character code and every attribute, each cell a pair of them.
ScreenSnapshot everyCharacterAndAttribute() {
  ScreenSnapshot cells{};
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = static_cast<std::uint8_t>((i / 2) % 256);
    cells[i + 1] = static_cast<std::uint8_t>((i / 2 * 7) % 256);
  }
  return cells;
}

struct TerminalCase {
  const char* type;
  bool utf8;
};

// Each terminal type of the kinds Kez meets, with and without UTF-8.
constexpr TerminalCase terminalCases[] = {
    {"xterm-256color", true}, {"xterm-256color", false}, {"xterm", true},
    {"screen", true},         {"screen", false},         {"tmux-256color", true},
    {"linux", true},          {"linux", false},          {"vt100", false},
    {"vt220", false},
};

TEST(ScreenOutput, TheTerminalShowsEveryCellAsAskedThroughChangesOfEveryKind) {
  for (const TerminalCase& c : terminalCases) {
    SCOPED_TRACE(std::string(c.type) + (c.utf8 ? " UTF-8" : " without UTF-8"));
    OutputToEmulator t(c.type, c.utf8);
    ASSERT_TRUE(t.ready);
    ScreenSnapshot cells = everyCharacterAndAttribute();
    t.show(cells);
    EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "");
    // Changes in runs and alone, in every attribute, the last cell among
    // them: each set of changes on the screen the last left.
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % range;
    };
    for (int refresh = 0; refresh < 40; ++refresh) {
      for (int change = 0; change < 30; ++change) {
        std::size_t cell = next(3) == 0 ? cellIndex(25, 80) / 2 : next(2000);
        std::size_t run = 1 + next(6);
        for (std::size_t k = cell; k < cell + run && k < 2000; ++k) {
          cells[2 * k] = static_cast<std::uint8_t>(next(256));
          cells[2 * k + 1] = static_cast<std::uint8_t>(next(256));
        }
      }
      t.show(cells);
      ASSERT_EQ(test::differingCells(t.terminal, t.out, cells), "") << "refresh " << refresh;
    }
    EXPECT_EQ(t.terminal.scrolledLines(), 0);
  }
}

TEST(ScreenOutput, OnlyWhatChangedIsSentAndColoursOnlyWhenTheyChange) {
  OutputToEmulator t("xterm-256color", true);
  ASSERT_TRUE(t.ready);
  const std::string reset = t.out.writer.codes.normal;
  ScreenSnapshot cells = lettered(0x1F);
  EXPECT_GT(t.show(cells).size(), 2000u);
  EXPECT_EQ(t.show(cells), "");  // nothing changed, nothing sent

  cells[cellIndex(20, 45)] = 196;  // a spinner step, white on blue as all around it
  std::string step = t.show(cells);
  EXPECT_LE(step.size(), 12u) << "a move and the character";
  EXPECT_EQ(step.find(reset), std::string::npos);
  EXPECT_EQ(step.find("38;5"), std::string::npos);

  cells[cellIndex(20, 45)] = '\\';  // the next step: one column back
  EXPECT_LE(t.show(cells).size(), 2u);

  cells[cellIndex(7, 40) + 1] = 0x9C;  // the turn marker blinks, then stops
  std::string blinking = t.show(cells);
  EXPECT_NE(blinking.find(t.out.writer.codes.blink), std::string::npos);
  EXPECT_EQ(blinking.find(reset), std::string::npos) << "blink is only added";
  cells[cellIndex(7, 40) + 1] = 0x1F;
  EXPECT_NE(t.show(cells).find(reset), std::string::npos) << "blink can only be reset";
  EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "");

  EXPECT_GT(t.show(cells, true).size(), 2000u);  // a full repaint when asked
  EXPECT_EQ(test::differingCells(t.terminal, t.out, cells), "");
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

}  // namespace
}  // namespace kez
