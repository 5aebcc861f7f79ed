#include "platform/window/screen_fit.h"

#include <algorithm>

#include "platform/cells.h"
#include "platform/render/screen_scale.h"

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
  place.sixteenths = fitScale(areaWidth, areaHeight);
  place.width = scaledLength(imageWidth, place.sixteenths);
  place.height = scaledLength(imageHeight, place.sixteenths);
  place.x = (areaWidth - place.width) / 2;
  place.y = (areaHeight - place.height) / 2;
  return place;
}

ScreenCell cellAt(const ScreenPlace& place, int x, int y) {
  return {floorDivide((y - place.y) * screenRows, place.height) + 1,
          floorDivide((x - place.x) * screenColumns, place.width) + 1};
}

bool onScreen(const ScreenCell& cell) {
  return cell.row >= 1 && cell.row <= screenRows && cell.column >= 1 &&
         cell.column <= screenColumns;
}

int openingScale(int usableWidth, int usableHeight) {
  return std::max(scaleSteps, fitScale(usableWidth - frameWidth, usableHeight - frameHeight));
}

}  // namespace kez
