#include "platform/window/screen_fit.h"

#include <gtest/gtest.h>

namespace kez {
namespace {

struct PlaceCase {
  int width, height;
  ScreenPlace expected;
};

TEST(ScreenFit, PlacesThePictureAtTheLargestWholeScaleCentred) {
  const PlaceCase cases[] = {
      {720, 400, {0, 0, 720, 400}},         // scale 1, no bars
      {1440, 800, {0, 0, 1440, 800}},       // scale 2, no bars
      {1600, 1000, {80, 100, 1440, 800}},   // scale 2, bars all round
      {1439, 800, {359, 200, 720, 400}},    // a pixel short of 2: scale 1
      {2000, 800, {280, 0, 1440, 800}},     // bars left and right
      {3840, 2160, {120, 80, 3600, 2000}},  // scale 5 on a large display
      {360, 400, {0, 100, 360, 200}},       // too small: shrunk, aspect kept
      {720, 300, {90, 0, 540, 300}},
  };
  for (const PlaceCase& c : cases) {
    ScreenPlace p = placeScreen(c.width, c.height);
    EXPECT_EQ(p.x, c.expected.x) << c.width << " x " << c.height;
    EXPECT_EQ(p.y, c.expected.y) << c.width << " x " << c.height;
    EXPECT_EQ(p.width, c.expected.width) << c.width << " x " << c.height;
    EXPECT_EQ(p.height, c.expected.height) << c.width << " x " << c.height;
  }
}

struct CellCase {
  int x, y;
  int row, column;
};

TEST(ScreenFit, FindsTheCellUnderAPixelAndBeyondTheEdgeOnTheBars) {
  ScreenPlace place = placeScreen(1600, 1000);  // scale 2 at (80, 100)
  const CellCase cases[] = {
      {80, 100, 1, 1},            // the first pixel
      {80 + 17, 100 + 31, 1, 1},  // the last pixel of the first cell
      {80 + 18, 100 + 32, 2, 2},
      {80 + 1439, 100 + 799, 25, 80},
      {79, 100, 1, 0},  // the bar on the left
      {0, 0, -3, -4},   // the far corner of the bars
      {80 + 1440, 100 + 800, 26, 81},
  };
  for (const CellCase& c : cases) {
    ScreenCell cell = cellAt(place, c.x, c.y);
    EXPECT_EQ(cell.row, c.row) << c.x << ", " << c.y;
    EXPECT_EQ(cell.column, c.column) << c.x << ", " << c.y;
  }
}

struct StartCase {
  int width, height;
  int scale;
};

TEST(ScreenFit, OpensAtTheLargestWholeScaleTheDisplayTakesWithItsFrame) {
  const StartCase cases[] = {
      {1920, 1080, 2}, {1456, 848, 2},  // just room for the frame
      {1455, 848, 1},  {1920, 847, 1},   {1366, 768, 1},
      {2560, 1440, 3}, {2176, 1248, 3},                  // just room for scale 3
      {2175, 1248, 2}, {3840, 2160, 5},                  // a 4K display
      {3840, 2112, 5},                                   // less a panel of 48
      {2896, 1648, 4}, {7680, 4320, 10}, {600, 300, 1},  // smaller than the screen: still 1
      {0, 0, 1},
  };
  for (const StartCase& c : cases) {
    EXPECT_EQ(startScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace kez
