#include "platform/window/screen_fit.h"

#include <algorithm>

#include "platform/cells.h"
#include "platform/render/renderer.h"

namespace kez {

namespace {

// What a window manager's frame may take: borders and a title bar.
constexpr int frameWidth = 16;
constexpr int frameHeight = 48;

// Division rounding down, also for a pixel left of or above the picture.
int floorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

ScreenPlace placeScreen(int areaWidth, int areaHeight) {
  ScreenPlace place;
  int scale = std::min(areaWidth / imageWidth, areaHeight / imageHeight);
  if (scale >= 1) {
    place.width = imageWidth * scale;
    place.height = imageHeight * scale;
  } else if (areaWidth * imageHeight <= areaHeight * imageWidth) {
    place.width = std::max(areaWidth, 1);
    place.height = std::max(areaWidth * imageHeight / imageWidth, 1);
  } else {
    place.height = std::max(areaHeight, 1);
    place.width = std::max(areaHeight * imageWidth / imageHeight, 1);
  }
  place.x = (areaWidth - place.width) / 2;
  place.y = (areaHeight - place.height) / 2;
  return place;
}

ScreenCell cellAt(const ScreenPlace& place, int x, int y) {
  return {floorDivide((y - place.y) * screenRows, place.height) + 1,
          floorDivide((x - place.x) * screenColumns, place.width) + 1};
}

int startScale(int usableWidth, int usableHeight) {
  int across = (usableWidth - frameWidth) / imageWidth;
  int down = (usableHeight - frameHeight) / imageHeight;
  return std::max(1, std::min(across, down));
}

}  // namespace kez
