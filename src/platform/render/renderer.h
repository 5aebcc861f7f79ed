// The 80 x 25 cells drawn as the PC's colour text mode drew them: 9 x 16
// pixel cells, the VGA font's code page 437 glyphs, the 16 colours of the PC
// palette, blinking characters shown or hidden by the blink phase. Pure:
// cells, phase and pointer in, pixels out; no clock and no window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/frame.h"
#include "platform/render/damage_rects.h"
#include "platform/render/glyphs.h"

namespace kez {

// An image of imageWidth x imageHeight pixels, row by row from the top
// left, four bytes a pixel: red, green, blue, alpha (always 255).
struct ScreenImage {
  std::vector<std::uint8_t> rgba;
};

// Draws the cells into `image` (sized on first use).
void renderScreen(const ScreenSnapshot& cells, bool blinkShown, const PointerCell& pointer,
                  ScreenImage& image);

// Draws again the cells of `damage` of a display's frame (composeFrame's:
// the pointer inverted, the blink applied) over the frame `image` shows, and
// gives the rectangles of pixels drawn (damageRects); the other pixels are
// left as they were. An image not yet drawn is drawn whole, and so given.
std::vector<PixelRect> renderDamage(const ScreenSnapshot& frame, const CellSet& damage,
                                    ScreenImage& image);

}  // namespace kez
