#include "card_back_icon.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

#include "game_state.h"
#include "platform/render/renderer.h"
#include "screen/card_glyph.h"

namespace kez {

namespace {

constexpr int cardPixelsWide = cardWidth * glyphWidth;    // 81
constexpr int cardPixelsHigh = cardHeight * glyphHeight;  // 80
constexpr int side = cardPixelsWide;

// The card back drawn by the game's own routine at the top left corner of a
// screen, in a square picture of `side` pixels.
IconImage cardBackSquare() {
  auto g = std::make_unique<GameState>();
  drawCardBack(*g, 1, 1);
  ScreenImage screen;
  renderScreen(g->console.cells, true, PointerCell{}, screen);
  IconImage square{side, std::vector<std::uint8_t>(side * side * 4, 0)};
  for (int y = 0; y < cardPixelsHigh; ++y) {
    auto from = screen.rgba.begin() + static_cast<std::ptrdiff_t>(y) * imageWidth * 4;
    std::copy(from, from + cardPixelsWide * 4,
              square.rgba.begin() + static_cast<std::ptrdiff_t>(y) * side * 4);
  }
  return square;
}

// How much of source pixel `i` (of `from` in all) lies under target pixel
// `t` (of `to`), measured in target pixels: 0 to 1.
double overlap(int i, int t, int from, int to) {
  double start = std::max(static_cast<double>(i) * to, static_cast<double>(t) * from);
  double end = std::min(static_cast<double>(i + 1) * to, static_cast<double>(t + 1) * from);
  return std::max(0.0, end - start) / from;
}

// One icon pixel: the average of the square's pixels under it, weighted by
// their alpha so that clear pixels add no colour.
void averagePixel(const IconImage& square, int x, int y, int size, std::uint8_t* out) {
  std::array<double, 4> sum{};
  for (int sy = 0; sy < side; ++sy) {
    double wy = overlap(sy, y, side, size);
    if (wy == 0) continue;
    for (int sx = 0; sx < side; ++sx) {
      double w = wy * overlap(sx, x, side, size);
      if (w == 0) continue;
      const std::uint8_t* p = &square.rgba[(static_cast<std::size_t>(sy) * side + sx) * 4];
      double alpha = w * p[3] / 255.0;
      for (int c = 0; c < 3; ++c) sum[c] += alpha * p[c];
      sum[3] += alpha;
    }
  }
  for (int c = 0; c < 3; ++c)
    out[c] = sum[3] > 0 ? static_cast<std::uint8_t>(sum[c] / sum[3] + 0.5) : 0;
  out[3] = static_cast<std::uint8_t>(sum[3] * 255.0 + 0.5);
}

}  // namespace

IconImage cardBackIcon(int size) {
  IconImage square = cardBackSquare();
  IconImage icon{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      averagePixel(square, x, y, size, &icon.rgba[(static_cast<std::size_t>(y) * size + x) * 4]);
    }
  }
  return icon;
}

}  // namespace kez
