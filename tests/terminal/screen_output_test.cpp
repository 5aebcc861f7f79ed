#include "platform/terminal/screen_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <utility>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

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


// ncurses writing to a file as an xterm of 80 x 25, to count what is sent.
class ScreenOutputToFile : public ::testing::Test {
 protected:
  void SetUp() override {
    output = std::tmpfile();
    input = std::tmpfile();
    screen = newterm("xterm-256color", output, input);
    ASSERT_NE(screen, nullptr);
    startScreenOutput(out, true, 25, 80);
  }
  void TearDown() override {
    endwin();
    delscreen(screen);
    std::fclose(output);
    std::fclose(input);
  }
  long bytesSent() {
    std::fflush(output);
    return std::ftell(output);
  }
  FILE* output = nullptr;
  FILE* input = nullptr;
  SCREEN* screen = nullptr;
  ScreenOutput out;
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

TEST_F(ScreenOutputToFile, OnlyTheCellsThatChangedAreSent) {
  ScreenSnapshot cells = lettered(0x1F);
  showCells(out, cells, false);
  long first = bytesSent();
  EXPECT_GT(first, 2000);

  showCells(out, cells, false);
  EXPECT_EQ(bytesSent(), first);  // nothing changed, nothing sent

  cells[(12 * 80 + 40) * 2] = 'K';
  showCells(out, cells, false);
  long oneCell = bytesSent() - first;
  EXPECT_GT(oneCell, 0);
  EXPECT_LT(oneCell, 60);  // a move, the colours, the character, the colours reset

  showCells(out, cells, true);
  EXPECT_GT(bytesSent() - first - oneCell, 2000);  // a full repaint when asked
}

TEST_F(ScreenOutputToFile, ATooSmallTerminalShowsTheSizesAndThenTheScreenWhole) {
  resizeScreenOutput(out, 20, 70);
  showCells(out, lettered(0x1F), false);
  EXPECT_FALSE(out.whole);
  EXPECT_TRUE(out.sizeMessageShown);
  resizeScreenOutput(out, 25, 80);
  showCells(out, lettered(0x1F), false);
  EXPECT_TRUE(out.whole);
  EXPECT_FALSE(out.sizeMessageShown);
  chtype corner = mvwinch(stdscr, 24, 79) & A_CHARTEXT;
  EXPECT_EQ(corner, static_cast<chtype>('A' + 1999 % 26));  // the last cell is shown too
}

}  // namespace
}  // namespace kez
