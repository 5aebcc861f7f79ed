#include "card_icon.h"

#include <utility>

#include "card_back_icon.h"

namespace kez {

Picture cardIcon(int size) {
  IconImage icon = cardBackIcon(size);
  return {icon.size, icon.size, std::move(icon.rgba)};
}

Picture maskableCardIcon(int size) {
  constexpr std::uint8_t blue[4] = {0x00, 0x00, 0xAA, 0xFF};
  Picture icon{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  for (std::size_t i = 0; i < icon.rgba.size(); ++i) icon.rgba[i] = blue[i % 4];
  // A square of side s has its corners in a circle of radius 0.4 * size
  // when s <= 0.4 * sqrt(2) * size, 0.5657 of it.
  int side = size * 56 / 100;
  Picture card = cardIcon(side);
  int at = (size - side) / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const std::uint8_t* from = &card.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
      std::uint8_t* to = &icon.rgba[(static_cast<std::size_t>(y + at) * size + x + at) * 4];
      for (int c = 0; c < 3; ++c) {
        to[c] =
            static_cast<std::uint8_t>((from[c] * from[3] + to[c] * (255 - from[3]) + 127) / 255);
      }
    }
  }
  return icon;
}

}  // namespace kez
