#include "platform/window/screen_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace kez {
namespace {

struct PlaceCase {
  int width, height;
  ScreenPlace expected;
};

TEST(ScreenFit, PlacesThePictureAtTheFittingScaleCentred) {
  const PlaceCase cases[] = {
      {720, 400, {0, 0, 720, 400, 16}},         // scale 1, no bars
      {1440, 800, {0, 0, 1440, 800, 32}},       // scale 2, no bars
      {1600, 1000, {80, 100, 1440, 800, 32}},   // scale 2, bars all round
      {2000, 800, {280, 0, 1440, 800, 32}},     // bars left and right
      {3840, 2160, {120, 80, 3600, 2000, 80}},  // scale 5 on a large display
      {1366, 768, {8, 9, 1350, 750, 30}},       // a laptop in full screen: 1.875
      {1280, 800, {10, 50, 1260, 700, 28}},     // 1.75
      {1439, 800, {22, 12, 1395, 775, 31}},     // a pixel short of 2: 1.9375
      {360, 400, {0, 100, 360, 200, 8}},        // too small: a half
      {720, 300, {90, 0, 540, 300, 12}},
  };
  for (const PlaceCase& c : cases) {
    ScreenPlace p = placeScreen(c.width, c.height);
    EXPECT_EQ(p.x, c.expected.x) << c.width << " x " << c.height;
    EXPECT_EQ(p.y, c.expected.y) << c.width << " x " << c.height;
    EXPECT_EQ(p.width, c.expected.width) << c.width << " x " << c.height;
    EXPECT_EQ(p.height, c.expected.height) << c.width << " x " << c.height;
    EXPECT_EQ(p.sixteenths, c.expected.sixteenths) << c.width << " x " << c.height;
  }
}

struct CellCase {
  int x, y;
  int row, column;
};

TEST(ScreenFit, FindsTheCellUnderAPixelAndBeyondTheEdgeOnTheBars) {
  struct AreaCases {
    int width, height;
    std::vector<CellCase> cells;
  };
  const AreaCases areas[] = {
      {1600,
       1000,  // scale 2 at (80, 100)
       {
           {80, 100, 1, 1},            // the first pixel
           {80 + 17, 100 + 31, 1, 1},  // the last pixel of the first cell
           {80 + 18, 100 + 32, 2, 2},
           {80 + 1439, 100 + 799, 25, 80},
           {79, 100, 1, 0},  // the bar on the left
           {0, 0, -3, -4},   // the far corner of the bars
           {80 + 1440, 100 + 800, 26, 81},
       }},
      {1366,
       768,  // scale 1.875 at (8, 9): rows of 30 pixels, columns of 16 or 17
       {
           {8, 9, 1, 1},
           {8 + 16, 9 + 29, 1, 1},  // 9 PC pixels make 16.875: the first column 17
           {8 + 17, 9 + 30, 2, 2},
           {8 + 1349, 9 + 749, 25, 80},
           {7, 8, 0, 0},
           {8 + 1350, 9 + 750, 26, 81},
       }},
  };
  for (const AreaCases& area : areas) {
    ScreenPlace place = placeScreen(area.width, area.height);
    for (const CellCase& c : area.cells) {
      ScreenCell cell = cellAt(place, c.x, c.y);
      EXPECT_EQ(cell.row, c.row) << area.width << " x " << area.height << ": " << c.x << ", "
                                 << c.y;
      EXPECT_EQ(cell.column, c.column)
          << area.width << " x " << area.height << ": " << c.x << ", " << c.y;
    }
  }
}

struct OpeningCase {
  int width, height;
  int sixteenths;
};

TEST(ScreenFit, OpensAtTheScaleTheDisplayTakesWithItsFrame) {
  const OpeningCase cases[] = {
      {1600, 1000, 32},  {1456, 848, 32},   // just room for scale 2 and the frame
      {1366, 768, 28},   {1280, 800, 28},   // laptops: 1.75
      {1920, 1080, 41},                     // 2 would be less than 85 % of 2.58
      {2560, 1440, 48},  {2176, 1248, 48},  // just room for scale 3
      {3840, 2160, 80},  {3840, 2112, 80},  // a 4K display, less a panel of 48
      {7680, 4320, 160}, {600, 300, 16},    // smaller than the screen: still 1
      {0, 0, 16},
  };
  for (const OpeningCase& c : cases) {
    EXPECT_EQ(openingScale(c.width, c.height), c.sixteenths) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace kez
