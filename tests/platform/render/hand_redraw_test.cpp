// The hand kez_hand_trace recorded, drawn frame by frame as the window and
// the page draw it: each frame's damage (the cells that differ from the
// frame drawn before) drawn again over the last picture. At every frame the
// rectangles the redraw gives cover the damage and every pixel that
// changed, since a display sends on those alone; and the picture is the
// whole picture of that frame, pixel for pixel, at every frame but the
// spinner's steps of one cell, twenty thousand of them, checked one in 16.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "e2e/hand_frames.h"
#include "platform/render/renderer.h"

namespace kez {
namespace {

bool insideAny(const std::vector<PixelRect>& rects, int x, int y) {
  for (const PixelRect& r : rects) {
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
  }
  return false;
}

const std::uint8_t* pixelAt(const ScreenImage& image, int x, int y) {
  return image.rgba.data() +
         (static_cast<std::size_t>(y) * imageWidth + static_cast<std::size_t>(x)) * 4;
}

// The first pixel that changed from `before` to `after` outside the
// rectangles, as text; empty when there is none.
std::string changedOutside(const ScreenImage& before, const ScreenImage& after,
                           const std::vector<PixelRect>& rects) {
  for (int y = 0; y < imageHeight; ++y) {
    if (std::memcmp(pixelAt(before, 0, y), pixelAt(after, 0, y), std::size_t{imageWidth} * 4) ==
        0) {
      continue;
    }
    for (int x = 0; x < imageWidth; ++x) {
      if (std::memcmp(pixelAt(before, x, y), pixelAt(after, x, y), 4) != 0 &&
          !insideAny(rects, x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return "";
}

// The first cell of the damage no rectangle covers, as text.
std::string uncovered(const CellSet& damage, const std::vector<PixelRect>& rects) {
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      if (contains(damage, row, column) &&
          !insideAny(rects, (column - 1) * glyphWidth, (row - 1) * glyphHeight)) {
        return "cell (" + std::to_string(row) + ", " + std::to_string(column) + ")";
      }
    }
  }
  return "";
}

// The first cell whose pixels differ between two pictures, as text.
std::string firstDifferingCell(const ScreenImage& have, const ScreenImage& want) {
  if (have.rgba == want.rgba) return "";
  for (int y = 0; y < imageHeight; ++y) {
    for (int x = 0; x < imageWidth; ++x) {
      if (std::memcmp(pixelAt(have, x, y), pixelAt(want, x, y), 4) != 0) {
        return "cell (" + std::to_string(y / glyphHeight + 1) + ", " +
               std::to_string(x / glyphWidth + 1) + ")";
      }
    }
  }
  return "";
}

std::size_t cellCount(const CellSet& set) {
  std::size_t count = 0;
  for (const auto& row : set.rows) count += row.count();
  return count;
}

TEST(HandRedraw, FramesDrawnByTheirDamageAreTheWholePictureOfTheirFrame) {
  const char* path = std::getenv("KEZ_HAND_TRACE");
  if (path == nullptr) GTEST_SKIP() << "KEZ_HAND_TRACE names no trace (CTest makes one)";
  std::ifstream trace(path);
  ASSERT_TRUE(trace) << "no trace at " << path;

  ScreenImage partial;
  ScreenImage before;
  ScreenImage whole;
  ScreenSnapshot drawn{};
  long frames = 0;
  long blinkFrames = 0;
  long pointerFrames = 0;
  long oneCellFrames = 0;
  long wholeFrames = 0;
  std::string fault;
  auto draw = [&](const test::HandFrame& f) {
    if (!fault.empty()) return;
    ScreenSnapshot frame = test::displayedFrame(f);
    CellSet damage = frames == 0 ? allCells() : changedCells(drawn, frame);
    before = partial;
    std::vector<PixelRect> rects = renderDamage(frame, damage, partial);
    bool wholeChecked = !isEmpty(damage) && (cellCount(damage) > 1 || ++oneCellFrames % 16 == 0);
    if (wholeChecked) renderScreen(f.cells, f.blinkShown, f.pointer, whole);
    std::string where = "frame " + std::to_string(frames) + " (present " +
                        std::to_string(f.presents) + ", " + std::to_string(f.atMilliseconds) +
                        " ms): ";
    if (rects.size() > static_cast<std::size_t>(mostDamageRects)) {
      fault = where + std::to_string(rects.size()) + " rectangles";
    } else if (std::string cell = uncovered(damage, rects); !cell.empty()) {
      fault = where + "no rectangle covers the changed " + cell;
    } else if (std::string cell = wholeChecked ? firstDifferingCell(partial, whole) : "";
               !cell.empty()) {
      fault = where + "the picture differs from the whole one first in " + cell;
    } else if (frames > 0) {
      if (std::string pixel = changedOutside(before, partial, rects); !pixel.empty()) {
        fault = where + "the " + pixel + " changed outside the rectangles";
      }
    }
    wholeFrames += wholeChecked ? 1 : 0;
    blinkFrames += f.blinkShown ? 0 : 1;
    pointerFrames += f.pointer.shown ? 1 : 0;
    drawn = frame;
    ++frames;
  };
  std::string error;
  ASSERT_TRUE(test::playHandFrames(trace, draw, error)) << error;
  EXPECT_EQ(fault, "");
  // The replay drew what it is for: many frames, blinks and pointers among them.
  EXPECT_GT(frames, 1000);
  EXPECT_GT(wholeFrames, 1000);
  EXPECT_GT(blinkFrames, 10);
  EXPECT_GT(pointerFrames, 100);
}

}  // namespace
}  // namespace kez
