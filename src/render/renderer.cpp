#include "render/renderer.h"

#include <cstddef>

#include "render/glyphs.h"
#include "render/palette.h"

namespace kez {

namespace {

// One cell of a frame as drawn: its glyph in its foreground on its
// background.
struct CellLook {
  int code = 0;
  Rgb foreground;
  Rgb background;
};

CellLook lookOf(const ScreenSnapshot& frame, int row, int column) {
  std::size_t at = cellIndex(row, column);
  int attribute = frame[at + 1];
  return {frame[at], paletteColor(attribute & 15), paletteColor(attribute >> 4 & 7)};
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
    int bits = glyphRow(look.code, line);
    for (int x = 0; x < glyphWidth; ++x) {
      bool lit = (bits >> (glyphWidth - 1 - x) & 1) != 0;
      putPixel(image, left + x, top + line, lit ? look.foreground : look.background);
    }
  }
}

}  // namespace

void renderScreen(const ScreenSnapshot& cells, bool blinkShown, const PointerCell& pointer,
                  ScreenImage& image) {
  ScreenSnapshot frame = composeFrame(cells, pointer, blinkShown);
  image.rgba.resize(static_cast<std::size_t>(imageWidth) * imageHeight * 4);
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      drawCell(lookOf(frame, row, column), row, column, image);
    }
  }
}

}  // namespace kez
