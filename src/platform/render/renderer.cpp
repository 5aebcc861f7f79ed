/*
 * Turns the text cells of a frame into RGBA pixels, for the whole screen or for damaged cells
 * alone. Both ways end in drawCell, which writes straight into the image buffer, so the buffer
 * must have its full size first: drawAllCells resizes it, and renderDamage falls back to
 * drawAllCells when the size differs. renderScreen has the pointer and the blink put into the
 * frame before drawing; renderDamage takes a frame that already holds them.
 */
#include "platform/render/renderer.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "platform/render/palette.h"

namespace kez {

namespace {

constexpr std::size_t bytesPerPixel = 4;
constexpr std::size_t imageBytes = std::size_t{imageWidth} * imageHeight * bytesPerPixel;

// The 16 colours as the four bytes of a pixel, opaque, in memory order.
using PixelWords = std::array<std::uint32_t, 16>;

PixelWords makePixelWords() {
  PixelWords words{};
  for (int i = 0; i < 16; ++i) {
    Rgb c = paletteColor(i);
    const std::uint8_t bytes[bytesPerPixel] = {c.red, c.green, c.blue, 255};
    // Copying the bytes keeps red first in memory whatever the machine's byte order, which
    // shifting them into a word would not.
    std::memcpy(&words[static_cast<std::size_t>(i)], bytes, bytesPerPixel);
  }
  return words;
}

const PixelWords& pixelWords() {
  static const PixelWords words = makePixelWords();
  return words;
}

// Draws cell (row, column) of the frame, both from 1: its glyph in its
// foreground on its background, a line of nine pixels at a time.
void drawCell(const ScreenSnapshot& frame, int row, int column, const PixelWords& words,
              std::uint8_t* pixels) {
  std::size_t at = cellIndex(row, column);
  int code = frame[at];
  int attribute = frame[at + 1];
  std::uint32_t lit = words[static_cast<std::size_t>(attribute & 15)];
  // Bit 7 is masked off and picks no colour: 0x9E gives foreground 14 and background 1.
  std::uint32_t unlit = words[static_cast<std::size_t>(attribute >> 4 & 7)];
  // Row 2, column 3 starts at pixel 16 * 720 + 18 = 11538, which is byte 46152.
  std::uint8_t* line = pixels + (static_cast<std::size_t>((row - 1) * glyphHeight) * imageWidth +
                                 static_cast<std::size_t>((column - 1) * glyphWidth)) *
                                    bytesPerPixel;
  // XOR with this turns unlit into lit and XOR with 0 leaves it unlit, so the mask alone picks the
  // colour.
  const std::uint32_t change = lit ^ unlit;
  for (int y = 0; y < glyphHeight; ++y, line += std::size_t{imageWidth} * bytesPerPixel) {
    auto bits = static_cast<std::uint32_t>(glyphRow(code, y));
    std::uint32_t run[glyphWidth];
    for (int x = 0; x < glyphWidth; ++x) {
      // All ones where the pixel is lit, without a branch.
      std::uint32_t litMask = 0u - (bits >> (glyphWidth - 1 - x) & 1u);
      run[x] = unlit ^ (change & litMask);
    }
    std::memcpy(line, run, sizeof run);
  }
}

void drawAllCells(const ScreenSnapshot& frame, ScreenImage& image) {
  image.rgba.resize(imageBytes);
  const PixelWords& words = pixelWords();
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      drawCell(frame, row, column, words, image.rgba.data());
    }
  }
}

}  // namespace

void renderScreen(const ScreenSnapshot& cells, bool blinkShown, const PointerCell& pointer,
                  ScreenImage& image) {
  drawAllCells(composeFrame(cells, pointer, blinkShown), image);
}

std::vector<PixelRect> renderDamage(const ScreenSnapshot& frame, const CellSet& damage,
                                    ScreenImage& image) {
  if (image.rgba.size() != imageBytes) {
    drawAllCells(frame, image);
    return {{0, 0, imageWidth, imageHeight}};
  }
  std::vector<PixelRect> rects = damageRects(damage);
  const PixelWords& words = pixelWords();
  for (const PixelRect& rect : rects) {
    // Pixels are turned back into cells counted from 1: y = 32 with height = 32 gives rows 3 and
    // 4. The rectangles must lie on cell edges, as the divisions drop a remainder.
    int top = rect.y / glyphHeight + 1;
    int left = rect.x / glyphWidth + 1;
    for (int row = top; row < top + rect.height / glyphHeight; ++row) {
      for (int column = left; column < left + rect.width / glyphWidth; ++column) {
        drawCell(frame, row, column, words, image.rgba.data());
      }
    }
  }
  return rects;
}

}  // namespace kez
