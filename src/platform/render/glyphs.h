// The glyphs of code page 437 from the VGA 8 x 16 font, widened to the
// text mode's nine columns.
#pragma once

#include "platform/cells.h"

namespace kez {

// A character cell in pixels, and the picture of the whole screen.
constexpr int glyphWidth = 9;
constexpr int glyphHeight = 16;
constexpr int imageWidth = screenColumns * glyphWidth;  // 720
constexpr int imageHeight = screenRows * glyphHeight;   // 400

// Row `line` (0 to 15, from the top) of the glyph of a CP437 code as nine
// bits, the leftmost column in bit 8. The ninth column repeats the eighth
// for the line-drawing codes 192 to 223, so box lines join across cells, and
// is blank for every other code.
int glyphRow(int code, int line);

}  // namespace kez
