// The 80 x 25 cells drawn as the PC's colour text mode drew them: 9 x 16
// pixel cells, the VGA font's code page 437 glyphs, the 16 colours of the PC
// palette, blinking characters shown or hidden by the blink phase. Pure:
// cells, phase and pointer in (made into a frame, platform/core/frame.h),
// pixels out; no clock and no window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/frame.h"

namespace kez {

constexpr int glyphWidth = 9;
constexpr int glyphHeight = 16;
constexpr int imageWidth = screenColumns * glyphWidth;  // 720
constexpr int imageHeight = screenRows * glyphHeight;   // 400

// An image of imageWidth x imageHeight pixels, row by row from the top
// left, four bytes a pixel: red, green, blue, alpha (always 255).
struct ScreenImage {
  std::vector<std::uint8_t> rgba;
};

// Draws the cells into `image` (sized on first use).
void renderScreen(const ScreenSnapshot& cells, bool blinkShown, const PointerCell& pointer,
                  ScreenImage& image);

}  // namespace kez
