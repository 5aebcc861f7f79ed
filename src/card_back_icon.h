// The program's icon: the game's card back as the renderer draws it, made
// square and scaled to the size a menu or a window asks for. kez-icon makes
// the menu entry's icons of it at build time, and the window sets it on
// itself, so that a taskbar shows the same.
#pragma once

#include <cstdint>
#include <vector>

namespace kez {

struct IconImage {
  int size = 0;
  std::vector<std::uint8_t> rgba;  // size x size pixels, row by row, four bytes each
};

// The card back, 81 x 80 pixels, set in a square of 81 with a clear bottom
// row, then resampled (each icon pixel the average of the card pixels it
// covers) to `size` x `size`.
IconImage cardBackIcon(int size);

}  // namespace kez
