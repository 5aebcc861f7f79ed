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

// A set of rows, bit r - 1 for row r.
using RowSet = std::uint32_t;

constexpr RowSet rowBit(int row) { return RowSet{1} << (row - 1); }

// Rows first to last, inclusive.
constexpr RowSet rowSpan(int first, int last) {
  return ((RowSet{1} << last) - 1) & ~((RowSet{1} << (first - 1)) - 1);
}

constexpr RowSet allRows = rowSpan(1, screenRows);

// The 16 colours of the text palette. Colours are set as a pair, foreground
// and background; a background shows as its number mod 8, so a background
// of white shows light grey, and one of light cyan shows cyan.
namespace palette {
constexpr int black = 0;
constexpr int blue = 1;
constexpr int green = 2;
constexpr int cyan = 3;
constexpr int red = 4;
constexpr int magenta = 5;
constexpr int brown = 6;
constexpr int lightGrey = 7;
constexpr int darkGrey = 8;
constexpr int lightBlue = 9;
constexpr int lightGreen = 10;
constexpr int lightCyan = 11;
constexpr int lightRed = 12;
constexpr int lightMagenta = 13;
constexpr int yellow = 14;
constexpr int white = 15;
}  // namespace palette

// The attribute of the cell under the pointer: its colours inverted, as the
// PC text pointer drew it (intensity and blink kept).
constexpr int pointerAttribute(int attribute) { return attribute ^ 0x77; }

// Inverts the attribute of the cell under the pointer.
inline void showPointerCell(ScreenSnapshot& cells, int row, int column) {
  std::uint8_t& attribute = cells[cellIndex(row, column) + 1];
  attribute = static_cast<std::uint8_t>(pointerAttribute(attribute));
}

}  // namespace kez
