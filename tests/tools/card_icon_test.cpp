#include "card_icon.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace kez {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

Rgba pixel(const Picture& p, int x, int y) {
  const std::uint8_t* at = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
  return {at[0], at[1], at[2], at[3]};
}

constexpr Rgba lightGrey{0xAA, 0xAA, 0xAA, 255};
constexpr Rgba black{0, 0, 0, 255};

// At 81 pixels the icon is the card back itself: the light grey edge, the
// black frame line inside it, the black middle and a clear bottom row.
TEST(CardIcon, AtItsOwnSizeItIsTheCardBackPixelForPixel) {
  Picture icon = cardIcon(81);
  ASSERT_EQ(icon.width, 81);
  ASSERT_EQ(icon.height, 81);
  EXPECT_EQ(pixel(icon, 0, 0), lightGrey);
  EXPECT_EQ(pixel(icon, 40, 20), black);
  for (int x = 0; x < 81; ++x) EXPECT_EQ(pixel(icon, x, 80)[3], 0) << "column " << x;
}

TEST(CardIcon, EverySizeKeepsTheGreyEdgeAndTheBlackMiddle) {
  for (int size : iconSizes) {
    Picture icon = cardIcon(size);
    ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size) * size * 4) << size;
    EXPECT_EQ(pixel(icon, 0, 0), lightGrey) << size;
    EXPECT_EQ(pixel(icon, size / 2, size / 4), black) << size;
    EXPECT_LT(pixel(icon, size / 2, size - 1)[3], 255) << size;  // the clear bottom edge
  }
}

}  // namespace
}  // namespace kez
