/*
 * Picks the scale at which the picture fits a given room, and draws the picture at a scale by
 * copying, for each target pixel, the source pixel that nearestSource gives.
 */
#include "platform/render/screen_scale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace kez {

int fitScale(int width, int height) {
  double largest =
      std::min(static_cast<double>(width) / imageWidth, static_cast<double>(height) / imageHeight);
  int whole = static_cast<int>(largest);
  // A room of 1600 x 900 allows 2.22, and 2 reaches 85% of that, giving 32; 1368 x 760 allows 1.9,
  // where 1 falls short, giving 30.
  if (whole >= 1 && whole >= largest * wholeShare) return whole * scaleSteps;
  return std::max(1, static_cast<int>(largest * scaleSteps));
}

int scaledLength(int length, int sixteenths) { return length * sixteenths / scaleSteps; }

int nearestSource(int at, int length, int scaled) {
  return static_cast<int>(static_cast<long>(at) * length / scaled);
}

int firstShowing(int from, int length, int scaled) {
  // Rounds up to undo nearestSource's rounding down: for 400 pixels drawn as 750, source pixel 1
  // first shows at 1149 / 400 = 2.
  return static_cast<int>((static_cast<long>(from) * scaled + length - 1) / length);
}

ScaledImage scaleImage(const ScreenImage& image, int sixteenths) {
  ScaledImage scaled;
  scaled.width = scaledLength(imageWidth, sixteenths);
  scaled.height = scaledLength(imageHeight, sixteenths);
  scaled.rgba.resize(static_cast<std::size_t>(scaled.width) * scaled.height * 4);
  std::uint8_t* to = scaled.rgba.data();
  for (int y = 0; y < scaled.height; ++y) {
    const std::uint8_t* line =
        image.rgba.data() +
        static_cast<std::size_t>(nearestSource(y, imageHeight, scaled.height)) * imageWidth * 4;
    for (int x = 0; x < scaled.width; ++x, to += 4) {
      std::memcpy(
          to, line + static_cast<std::size_t>(nearestSource(x, imageWidth, scaled.width)) * 4, 4);
    }
  }
  return scaled;
}

}  // namespace kez
