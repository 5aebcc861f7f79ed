// The rectangles of pixels to draw again for a set of changed cells: few of
// them, each a block of whole cells, so that a display sends a handful of
// rectangles rather than one a cell, and never the whole picture for a few
// cells.
#pragma once

#include <vector>

#include "platform/core/frame.h"
#include "platform/render/glyphs.h"

namespace kez {

// A rectangle of the picture's pixels, from its top left.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

bool operator==(const PixelRect& a, const PixelRect& b);

// At most this many rectangles for any set of cells.
constexpr int mostDamageRects = 8;

// Rectangles that cover every cell of `damage` and as few others as their
// number allows: runs of cells in a row, runs of the same columns in rows
// one under the other joined; beyond mostDamageRects the pairs whose joint
// rectangle adds the fewest cells are joined. No rectangles for no cells.
std::vector<PixelRect> damageRects(const CellSet& damage);

}  // namespace kez
