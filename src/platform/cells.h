// The cells the seam carries: the 80 x 25 text screen as the PC display
// memory holds it, row 1 first, each cell a CP437 character code followed by
// its attribute byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kez {

constexpr int screenRows = 25;
constexpr int screenColumns = 80;

using ScreenSnapshot = std::array<std::uint8_t, screenRows * screenColumns * 2>;

// The index of the character byte of cell (row, column), both from 1; the
// attribute byte follows it.
constexpr std::size_t cellIndex(int row, int column) {
  return static_cast<std::size_t>(((row - 1) * screenColumns + column - 1) * 2);
}

}  // namespace kez
