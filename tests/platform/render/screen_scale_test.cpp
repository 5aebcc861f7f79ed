#include "platform/render/screen_scale.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kez {
namespace {

struct FitCase {
  int width, height;
  int sixteenths;
};

// The room in pixels and the scale it takes: whole where that reaches 85 %
// of the largest that fits, else the largest sixteenth.
TEST(ScreenScale, FitsAWholeScaleOrTheLargestSixteenth) {
  const FitCase cases[] = {
      {720, 400, 16},   {1440, 800, 32},  {1600, 1000, 32},             // whole
      {3840, 2160, 80}, {2560, 1440, 56},                               // 5; 3.5, as 3 < 85 %
      {1366, 768, 30},  {1280, 800, 28},  {1920, 1080, 42},             // 1.875, 1.75, 2.625
      {1439, 800, 31},                                                  // a pixel short of 2
      {1694, 2000, 32}, {1695, 2000, 37},                               // either side of 85 %
      {700, 390, 15},   {45, 25, 1},      {10, 10, 1},      {0, 0, 1},  // below 1, at least 1/16
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(fitScale(c.width, c.height), c.sixteenths) << c.width << " x " << c.height;
  }
}

// A picture whose every pixel tells its place: red its column, green its
// column's high bits, blue its line.
ScreenImage placesImage() {
  ScreenImage image;
  image.rgba.resize(static_cast<std::size_t>(imageWidth) * imageHeight * 4);
  for (int y = 0; y < imageHeight; ++y) {
    for (int x = 0; x < imageWidth; ++x) {
      std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * imageWidth + x) * 4;
      p[0] = static_cast<std::uint8_t>(x & 0xFF);
      p[1] = static_cast<std::uint8_t>(x >> 8);
      p[2] = static_cast<std::uint8_t>(y & 0xFF);
      p[3] = static_cast<std::uint8_t>(y >> 8);
    }
  }
  return image;
}

int columnShown(const ScaledImage& s, int x, int y) {
  const std::uint8_t* p = s.rgba.data() + (static_cast<std::size_t>(y) * s.width + x) * 4;
  return p[0] | p[1] << 8;
}

int lineShown(const ScaledImage& s, int x, int y) {
  const std::uint8_t* p = s.rgba.data() + (static_cast<std::size_t>(y) * s.width + x) * 4;
  return p[2] | p[3] << 8;
}

// At every scale each PC pixel is a block of the whole part of the scale
// or one more, in order, with nothing left out; every text row is the
// same number of pixels high, sixteenths of a whole scale exactly.
TEST(ScreenScale, EachPixelIsABlockAndEveryTextRowTheSameHeight) {
  ScreenImage image = placesImage();
  for (int sixteenths : {16, 17, 24, 28, 30, 31, 32, 41, 80}) {
    ScaledImage s = scaleImage(image, sixteenths);
    std::string at = "at " + std::to_string(sixteenths) + "/16";
    ASSERT_EQ(s.width, imageWidth * sixteenths / 16) << at;
    ASSERT_EQ(s.height, imageHeight * sixteenths / 16) << at;
    std::vector<int> lineHeights(imageHeight, 0);
    for (int y = 0; y < s.height; ++y) ++lineHeights[static_cast<std::size_t>(lineShown(s, 0, y))];
    std::vector<int> columnWidths(imageWidth, 0);
    for (int x = 0; x < s.width; ++x)
      ++columnWidths[static_cast<std::size_t>(columnShown(s, x, 0))];
    int low = sixteenths / 16;
    int high = low + (sixteenths % 16 != 0 ? 1 : 0);
    for (int line = 0; line < imageHeight; ++line) {
      EXPECT_TRUE(lineHeights[line] == low || lineHeights[line] == high)
          << at << ": line " << line << " is " << lineHeights[line] << " high";
    }
    for (int column = 0; column < imageWidth; ++column) {
      EXPECT_TRUE(columnWidths[column] == low || columnWidths[column] == high)
          << at << ": column " << column << " is " << columnWidths[column] << " wide";
    }
    for (int row = 0; row < 25; ++row) {
      int height = 0;
      for (int line = row * 16; line < row * 16 + 16; ++line) height += lineHeights[line];
      EXPECT_EQ(height, sixteenths) << at << ": text row " << row + 1;
    }
    for (int y = 0; y < s.height; ++y) {  // one PC line a line, one PC column a column
      for (int x = 0; x < s.width; ++x) {
        ASSERT_EQ(lineShown(s, x, y), lineShown(s, 0, y)) << at << ": " << x << ", " << y;
        ASSERT_EQ(columnShown(s, x, y), columnShown(s, x, 0)) << at << ": " << x << ", " << y;
      }
    }
  }
}

// The first pixel showing a PC pixel is where the nearest-pixel rule first
// gives it: what a window copies from when a rectangle of the picture
// changed.
TEST(ScreenScale, TheFirstPixelShowingAPcPixelIsTheNearestRulesFirst) {
  for (int scaled : {720, 765, 1350, 1440, 1845}) {
    for (int from = 0; from <= imageWidth; ++from) {
      int first = firstShowing(from, imageWidth, scaled);
      if (from < imageWidth) {
        EXPECT_EQ(nearestSource(first, imageWidth, scaled), from) << scaled;
      }
      if (first > 0) {
        EXPECT_LT(nearestSource(first - 1, imageWidth, scaled), from) << scaled;
      }
    }
  }
}

}  // namespace
}  // namespace kez
