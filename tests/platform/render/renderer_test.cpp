#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace kez {

// A rectangle in a failure's message.
void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}

namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t blue = 0x0000AA;
constexpr std::uint32_t brown = 0xAA5500;
constexpr std::uint32_t lightGrey = 0xAAAAAA;
constexpr std::uint32_t darkGrey = 0x555555;
constexpr std::uint32_t lightRed = 0xFF5555;
constexpr std::uint32_t white = 0xFFFFFF;

constexpr int fullBlock = 219;

// A screen of blanks in one attribute, with cells put on it.
struct Screen {
  ScreenSnapshot cells{};

  explicit Screen(int attribute = 0x1F) {
    for (int row = 1; row <= screenRows; ++row) {
      for (int column = 1; column <= screenColumns; ++column) put(row, column, ' ', attribute);
    }
  }
  void put(int row, int column, int code, int attribute) {
    cells[cellIndex(row, column)] = static_cast<std::uint8_t>(code);
    cells[cellIndex(row, column) + 1] = static_cast<std::uint8_t>(attribute);
  }
};

ScreenImage render(const Screen& screen, bool blinkShown = true, PointerCell pointer = {}) {
  ScreenImage image;
  renderScreen(screen.cells, blinkShown, pointer, image);
  return image;
}

// Pixel (x, y) of cell (row, column), x from 0 to 8 and y from 0 to 15, as
// 0xRRGGBB.
std::uint32_t pixel(const ScreenImage& image, int row, int column, int x, int y) {
  std::size_t at = (static_cast<std::size_t>((row - 1) * glyphHeight + y) * imageWidth +
                    static_cast<std::size_t>((column - 1) * glyphWidth + x)) *
                   4;
  return static_cast<std::uint32_t>(image.rgba[at] << 16 | image.rgba[at + 1] << 8 |
                                    image.rgba[at + 2]);
}

// The colours a cell's pixels take.
std::set<std::uint32_t> coloursOf(const ScreenImage& image, int row, int column) {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < glyphHeight; ++y) {
    for (int x = 0; x < glyphWidth; ++x) colours.insert(pixel(image, row, column, x, y));
  }
  return colours;
}

// A cell's pixels as text, '#' for the foreground: a glyph's shape.
std::string shapeOf(const ScreenImage& image, int row, int column, std::uint32_t foreground) {
  std::string shape;
  for (int y = 0; y < glyphHeight; ++y) {
    for (int x = 0; x < glyphWidth; ++x) {
      shape += pixel(image, row, column, x, y) == foreground ? '#' : '.';
    }
    shape += '\n';
  }
  return shape;
}

TEST(RenderScreen, MakesAnOpaqueImageOfTheWholeScreen) {
  ScreenImage image = render(Screen(0x00));
  ASSERT_EQ(image.rgba.size(), std::size_t{720 * 400 * 4});
  for (std::size_t at = 3; at < image.rgba.size(); at += 4) ASSERT_EQ(image.rgba[at], 255);
}

TEST(RenderScreen, TheSixteenColoursAreThePcPalette) {
  const std::uint32_t palette[16] = {
      black,    blue,     0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, brown,    lightGrey,
      darkGrey, 0x5555FF, 0x55FF55, 0x55FFFF, lightRed, 0xFF55FF, 0xFFFF55, white,
  };
  Screen screen;
  for (int colour = 0; colour < 16; ++colour) {
    screen.put(1, colour + 1, fullBlock, colour);            // foreground on black
    screen.put(2, colour + 1, ' ', (colour & 7) << 4 | 15);  // background under white
  }
  ScreenImage image = render(screen);
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(coloursOf(image, 1, colour + 1), std::set<std::uint32_t>{palette[colour]})
        << "foreground " << colour;
    EXPECT_EQ(coloursOf(image, 2, colour + 1), std::set<std::uint32_t>{palette[colour & 7]})
        << "background " << (colour & 7);
  }
}

TEST(RenderScreen, BrownIsBrownNotDarkYellow) {
  Screen screen;
  screen.put(3, 3, fullBlock, 0x06);  // brown on black
  screen.put(3, 4, ' ', 0x6F);        // white on brown
  ScreenImage image = render(screen);
  EXPECT_EQ(coloursOf(image, 3, 3), std::set<std::uint32_t>{brown});
  EXPECT_EQ(coloursOf(image, 3, 4), std::set<std::uint32_t>{brown});
}

// Bits 4 to 6 are the background; bit 7 blinks and does not brighten it.
TEST(RenderScreen, TheBlinkBitIsNotPartOfTheBackground) {
  Screen screen;
  screen.put(5, 5, ' ', 0xF0);
  EXPECT_EQ(coloursOf(render(screen), 5, 5), std::set<std::uint32_t>{lightGrey});
}

TEST(RenderScreen, ABlinkingCellShowsOnlyItsBackgroundInTheHiddenPhase) {
  Screen screen;
  screen.put(10, 10, fullBlock, 0x9C);  // blinking light red on blue
  screen.put(10, 11, fullBlock, 0x1C);  // the same, not blinking
  ScreenImage shown = render(screen, true);
  ScreenImage hidden = render(screen, false);
  EXPECT_EQ(coloursOf(shown, 10, 10), std::set<std::uint32_t>{lightRed});
  EXPECT_EQ(coloursOf(hidden, 10, 10), std::set<std::uint32_t>{blue});
  EXPECT_EQ(coloursOf(shown, 10, 11), std::set<std::uint32_t>{lightRed});
  EXPECT_EQ(coloursOf(hidden, 10, 11), std::set<std::uint32_t>{lightRed});
}

TEST(BlinkShownAt, ShowsTheFirstHalfOfEachCycle) {
  EXPECT_TRUE(blinkShownAt(0));
  EXPECT_TRUE(blinkShownAt(blinkCycleMilliseconds / 2 - 1));
  EXPECT_FALSE(blinkShownAt(blinkCycleMilliseconds / 2));
  EXPECT_FALSE(blinkShownAt(blinkCycleMilliseconds - 1));
  EXPECT_TRUE(blinkShownAt(blinkCycleMilliseconds));
  EXPECT_TRUE(blinkShownAt(1000LL * blinkCycleMilliseconds));
}

TEST(RenderScreen, ThePointerInvertsTheColoursOfItsCellOnly) {
  Screen screen;
  screen.put(21, 39, 'A', 0x1F);
  PointerCell atRest{true, 21, 40};
  ScreenImage image = render(screen, true, atRest);
  // White on blue turns dark grey on brown: a blank shows brown.
  EXPECT_EQ(coloursOf(image, 21, 40), std::set<std::uint32_t>{brown});
  EXPECT_EQ(coloursOf(image, 21, 41), std::set<std::uint32_t>{blue});

  ScreenImage before = render(screen);
  ScreenImage onLetter = render(screen, true, {true, 21, 39});
  EXPECT_EQ(coloursOf(onLetter, 21, 39), (std::set<std::uint32_t>{darkGrey, brown}));
  EXPECT_EQ(shapeOf(onLetter, 21, 39, darkGrey), shapeOf(before, 21, 39, white));
}

TEST(RenderScreen, APointerHiddenOrOffTheScreenChangesNothing) {
  Screen screen;
  const ScreenImage plain = render(screen);
  const PointerCell pointers[] = {
      {false, 12, 40}, {true, 0, 1}, {true, 26, 1}, {true, 1, 0}, {true, 1, 81}};
  for (const PointerCell& pointer : pointers) {
    EXPECT_EQ(render(screen, true, pointer).rgba, plain.rgba)
        << pointer.shown << " at " << pointer.row << ", " << pointer.column;
  }
  EXPECT_EQ(coloursOf(render(screen, true, {true, 25, 80}), 25, 80),
            std::set<std::uint32_t>{brown});
}

// The ninth column repeats the eighth for codes 192 to 223 alone.
TEST(RenderScreen, TheNinthColumnRepeatsTheEighthForLineDrawingOnly) {
  struct Case {
    int code;
    bool repeats;
  };
  // Codes whose eighth column is lit, on both sides of the range.
  const Case cases[] = {
      {8, false},   {'M', false}, {176, false}, {178, false},  // below: a bullet, a letter, shades
      {192, true},  {196, true},  {205, true},  {219, true},  {223, true},  // the first to the last
      {236, false}, {244, false},  // above: infinity, the top of the integral sign
  };
  Screen screen(0x0F);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    screen.put(1, static_cast<int>(i) + 1, cases[i].code, 0x0F);
  }
  ScreenImage image = render(screen);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    int column = static_cast<int>(i) + 1;
    int eighthLit = 0;
    int ninthLit = 0;
    int same = 0;
    for (int y = 0; y < glyphHeight; ++y) {
      bool eighth = pixel(image, 1, column, 7, y) == white;
      bool ninth = pixel(image, 1, column, 8, y) == white;
      eighthLit += eighth;
      ninthLit += ninth;
      same += eighth == ninth;
    }
    EXPECT_GT(eighthLit, 0) << "code " << cases[i].code;
    if (cases[i].repeats) {
      EXPECT_EQ(same, glyphHeight) << "code " << cases[i].code;
    } else {
      EXPECT_EQ(ninthLit, 0) << "code " << cases[i].code;
    }
  }
}

// A double-line box: every stroke that reaches a cell's edge goes on into
// the next cell, with no gap in the ninth column.
TEST(RenderScreen, BoxLinesJoinTheirNeighbours) {
  const int box[3][3] = {{201, 205, 187}, {186, ' ', 186}, {200, 205, 188}};
  Screen screen;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) screen.put(8 + r, 30 + c, box[r][c], 0x1F);
  }
  ScreenImage image = render(screen);
  for (int r = 8; r <= 10; r += 2) {  // the top and bottom lines, left to right
    for (int c = 30; c <= 31; ++c) {
      int lit = 0;
      for (int y = 0; y < glyphHeight; ++y) {
        bool left = pixel(image, r, c, 8, y) == white;
        EXPECT_EQ(left, pixel(image, r, c + 1, 0, y) == white)
            << "row " << r << ", columns " << c << " and " << c + 1 << ", line " << y;
        lit += left;
      }
      EXPECT_GT(lit, 0) << "the double line from row " << r << ", column " << c;
    }
  }
  for (int c = 30; c <= 32; c += 2) {  // the sides, top to bottom
    for (int r = 8; r <= 9; ++r) {
      int lit = 0;
      for (int x = 0; x < glyphWidth; ++x) {
        bool above = pixel(image, r, c, x, glyphHeight - 1) == white;
        EXPECT_EQ(above, pixel(image, r + 1, c, x, 0) == white)
            << "column " << c << ", rows " << r << " and " << r + 1 << ", x " << x;
        lit += above;
      }
      EXPECT_GT(lit, 0) << "the double line from column " << c << ", row " << r;
    }
  }
}

// Each code finds its own glyph in the font: only the blanks (0, the space
// and the no-break space 255) look alike.
TEST(RenderScreen, EveryCharacterHasAGlyphOfItsOwn) {
  Screen screen(0x0F);
  for (int code = 0; code < 256; ++code) screen.put(code / 80 + 1, code % 80 + 1, code, 0x0F);
  ScreenImage image = render(screen);
  const std::string blank = shapeOf(render(Screen(0x0F)), 1, 1, white);
  std::set<std::string> shapes;
  for (int code = 0; code < 256; ++code) {
    std::string shape = shapeOf(image, code / 80 + 1, code % 80 + 1, white);
    bool isBlank = code == 0 || code == ' ' || code == 255;
    EXPECT_EQ(shape == blank, isBlank) << "code " << code << ":\n" << shape;
    if (!isBlank) {
      EXPECT_TRUE(shapes.insert(shape).second) << "code " << code << ":\n" << shape;
    }
  }
}

// The first redraw of an image has nothing to draw over: all of it is
// drawn, whatever the damage, and given as one rectangle.
TEST(RenderDamage, AnImageNotYetDrawnIsDrawnWhole) {
  Screen screen;
  screen.put(3, 4, 'K', 0x1E);
  ScreenImage image;
  std::vector<PixelRect> rects = renderDamage(screen.cells, CellSet{}, image);
  EXPECT_EQ(rects, (std::vector<PixelRect>{{0, 0, imageWidth, imageHeight}}));
  EXPECT_EQ(image.rgba, render(screen).rgba);
}

// The boss screen's cursor blinking: each turn of the blink draws that one
// cell and gives its 9 x 16 pixels, and every other pixel stays as it was.
TEST(RenderDamage, ABlinkDrawsTheBlinkingCellAlone) {
  Screen screen(0x07);
  screen.put(1, 1, 'A', 0x07);
  screen.put(1, 5, '_', 0x87);  // blinking light grey on black
  ScreenSnapshot shown = composeFrame(screen.cells, {}, true);
  ScreenSnapshot hidden = composeFrame(screen.cells, {}, false);
  ScreenImage image;
  renderDamage(shown, allCells(), image);
  for (bool blinkShown : {false, true, false}) {
    const ScreenSnapshot& from = blinkShown ? hidden : shown;
    const ScreenSnapshot& to = blinkShown ? shown : hidden;
    ScreenImage before = image;
    std::vector<PixelRect> rects = renderDamage(to, changedCells(from, to), image);
    EXPECT_EQ(rects, (std::vector<PixelRect>{{4 * glyphWidth, 0, glyphWidth, glyphHeight}}))
        << "blink " << (blinkShown ? "shown" : "hidden");
    EXPECT_EQ(image.rgba, render(screen, blinkShown).rgba);
    for (int row = 1; row <= screenRows; ++row) {
      for (int column = 1; column <= screenColumns; ++column) {
        if (row == 1 && column == 5) continue;
        ASSERT_EQ(coloursOf(image, row, column), coloursOf(before, row, column))
            << row << ", " << column;
      }
    }
  }
}

// Only the damage is drawn: a cell that changed but is not in it keeps its
// old pixels (the caller's damage is the truth of what changed).
TEST(RenderDamage, DrawsTheDamageAndNothingElse) {
  Screen screen;
  ScreenImage image;
  renderDamage(screen.cells, allCells(), image);
  const ScreenImage blank = image;
  screen.put(10, 10, fullBlock, 0x1C);
  screen.put(12, 40, fullBlock, 0x1C);
  CellSet damage;
  damage.rows[9].set(9);
  std::vector<PixelRect> rects = renderDamage(screen.cells, damage, image);
  EXPECT_EQ(rects,
            (std::vector<PixelRect>{{9 * glyphWidth, 9 * glyphHeight, glyphWidth, glyphHeight}}));
  EXPECT_EQ(coloursOf(image, 10, 10), std::set<std::uint32_t>{lightRed});
  EXPECT_EQ(coloursOf(image, 12, 40), coloursOf(blank, 12, 40));
}

}  // namespace
}  // namespace kez
