#include "render/renderer.h"

#include <cstddef>

#include "render/glyphs.h"
#include "render/palette.h"

namespace kez {

namespace {

constexpr int blinkBit = 0x80;

// One cell's character and attribute as drawn: the pointer inverts the
// cell's colours; a blinking cell in the hidden half of its cycle shows its
// background only.
struct CellLook {
  int code = 0;
  Rgb foreground;
  Rgb background;
  bool glyphShown = true;
};

CellLook lookOf(const ScreenSnapshot& cells, int row, int column, bool blinkShown,
                const PointerCell& pointer) {
  std::size_t at = cellIndex(row, column);
  int attribute = cells[at + 1];
  if (pointer.shown && pointer.row == row && pointer.column == column) {
    attribute = pointerAttribute(attribute);
  }
  CellLook look;
  look.code = cells[at];
  look.foreground = paletteColor(attribute & 15);
  look.background = paletteColor(attribute >> 4 & 7);
  look.glyphShown = blinkShown || (attribute & blinkBit) == 0;
  return look;
}

void putPixel(ScreenImage& image, int x, int y, Rgb color) {
  std::size_t at = (static_cast<std::size_t>(y) * imageWidth + static_cast<std::size_t>(x)) * 4;
  image.rgba[at] = color.red;
  image.rgba[at + 1] = color.green;
  image.rgba[at + 2] = color.blue;
  image.rgba[at + 3] = 255;
}

void drawCell(const CellLook& look, int row, int column, ScreenImage& image) {
  int left = (column - 1) * glyphWidth;
  int top = (row - 1) * glyphHeight;
  for (int line = 0; line < glyphHeight; ++line) {
    int bits = look.glyphShown ? glyphRow(look.code, line) : 0;
    for (int x = 0; x < glyphWidth; ++x) {
      bool lit = (bits >> (glyphWidth - 1 - x) & 1) != 0;
      putPixel(image, left + x, top + line, lit ? look.foreground : look.background);
    }
  }
}

}  // namespace

void renderScreen(const ScreenSnapshot& cells, bool blinkShown, const PointerCell& pointer,
                  ScreenImage& image) {
  image.rgba.resize(static_cast<std::size_t>(imageWidth) * imageHeight * 4);
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      drawCell(lookOf(cells, row, column, blinkShown, pointer), row, column, image);
    }
  }
}

}  // namespace kez
