// The 16 colours of the PC's colour text modes.
#pragma once

#include <cstdint>

namespace kez {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// Colour 0 to 15 as the PC's display showed it: the low eight at two
// thirds of full strength (brown's green at one third), the high eight with
// a third of full strength added to each part.
Rgb paletteColor(int index);

}  // namespace kez
