#include "platform/render/glyphs.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kez {

// Made at build time from the console font: 16 rows of 8 pixels for each
// code, the leftmost pixel in the top bit.
static constexpr std::array<std::uint8_t, 256 * 16> fontRows = {
#include "generated/vga_glyphs.inc"
};

static constexpr bool isLineDrawing(int code) { return code >= 192 && code <= 223; }

int glyphRow(int code, int line) {
  int eight = fontRows[static_cast<std::size_t>((code & 0xFF) * 16 + (line & 15))];
  int ninth = isLineDrawing(code & 0xFF) ? eight & 1 : 0;
  return eight << 1 | ninth;
}

}  // namespace kez
