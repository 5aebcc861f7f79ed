#include "platform/render/damage_rects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace kez {
namespace {

// A block of cells, rows and columns from 1, both ends included.
struct Cells {
  int top;
  int left;
  int bottom;
  int right;
};

CellSet setOf(const std::vector<Cells>& blocks) {
  CellSet set;
  for (const Cells& b : blocks) {
    for (int row = b.top; row <= b.bottom; ++row) {
      for (int column = b.left; column <= b.right; ++column) {
        set.rows[static_cast<std::size_t>(row - 1)].set(static_cast<std::size_t>(column - 1));
      }
    }
  }
  return set;
}

PixelRect rectOf(const Cells& b) {
  return {(b.left - 1) * glyphWidth, (b.top - 1) * glyphHeight, (b.right - b.left + 1) * glyphWidth,
          (b.bottom - b.top + 1) * glyphHeight};
}

std::string text(const std::vector<PixelRect>& rects) {
  std::string t;
  for (const PixelRect& r : rects) {
    t += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
         "x" + std::to_string(r.height) + ")";
  }
  return t;
}

// Whether the cell is in a rectangle, and how many cells the rectangles
// cover in all (a cell covered twice counted once).
bool covered(const std::vector<PixelRect>& rects, int row, int column) {
  int x = (column - 1) * glyphWidth;
  int y = (row - 1) * glyphHeight;
  for (const PixelRect& r : rects) {
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
  }
  return false;
}

int cellsCovered(const std::vector<PixelRect>& rects) {
  int count = 0;
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) count += covered(rects, row, column);
  }
  return count;
}

// Every rectangle is whole cells inside the picture, and every cell of the
// set is in one.
std::string checkShape(const CellSet& set, const std::vector<PixelRect>& rects) {
  for (const PixelRect& r : rects) {
    if (r.x % glyphWidth != 0 || r.y % glyphHeight != 0 || r.width % glyphWidth != 0 ||
        r.height % glyphHeight != 0 || r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 ||
        r.x + r.width > imageWidth || r.y + r.height > imageHeight) {
      return "a rectangle not of whole cells in the picture: " + text({r});
    }
  }
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      if (contains(set, row, column) && !covered(rects, row, column)) {
        return "cell (" + std::to_string(row) + ", " + std::to_string(column) + ") not covered";
      }
    }
  }
  return "";
}

std::vector<PixelRect> inReadingOrder(std::vector<PixelRect> rects) {
  std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return rects;
}

// The rectangles for each case, from the top left.
TEST(DamageRects, ExactRectanglesForTheShapesTheScreensChange) {
  struct Case {
    const char* what;
    std::vector<Cells> cells;
    std::vector<Cells> rects;
  };
  // clang-format off
  const Case cases[] = {
      // what, the cells changed (row, column to row, column), the rectangles drawn
      {"nothing",                                 {},                                 {}},
      {"the boss screen's blinking cursor",       {{1, 5, 1, 5}},                     {{1, 5, 1, 5}}},
      {"the whole screen",                        {{1, 1, 25, 80}},                   {{1, 1, 25, 80}}},
      {"a card",                                  {{11, 36, 15, 44}},                 {{11, 36, 15, 44}}},
      {"the last cell",                           {{25, 80, 25, 80}},                 {{25, 80, 25, 80}}},
      {"two cells far apart",                     {{20, 70, 20, 70}, {2, 3, 2, 3}},   {{2, 3, 2, 3}, {20, 70, 20, 70}}},
      {"a word with two unchanged letters in it", {{22, 3, 22, 6}, {22, 9, 22, 12}},  {{22, 3, 22, 12}}},
      {"three unchanged letters apart",           {{22, 3, 22, 6}, {22, 10, 22, 12}}, {{22, 3, 22, 6}, {22, 10, 22, 12}}},
      {"a row and a column, not their box",       {{20, 3, 20, 60}, {1, 79, 19, 79}}, {{1, 79, 19, 79}, {20, 3, 20, 60}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::vector<PixelRect> want;
    for (const Cells& b : c.rects) want.push_back(rectOf(b));
    std::vector<PixelRect> have = damageRects(setOf(c.cells));
    EXPECT_EQ(text(inReadingOrder(have)), text(want)) << c.what;
  }
}

// Ten cells on the diagonal: the two nearest pairs joined, the one that
// adds two cells and the one that adds seven.
TEST(DamageRects, BeyondTheMostRectanglesTheNearestJoin) {
  std::vector<Cells> diagonal;
  for (int at : {1, 2, 5, 8, 11, 14, 17, 20, 23, 25}) diagonal.push_back({at, at, at, at});
  CellSet set = setOf(diagonal);
  std::vector<PixelRect> rects = damageRects(set);
  EXPECT_EQ(rects.size(), std::size_t{mostDamageRects}) << text(rects);
  EXPECT_EQ(checkShape(set, rects), "");
  for (const Cells& joined : {Cells{1, 1, 2, 2}, Cells{23, 23, 25, 25}}) {
    EXPECT_TRUE(std::find(rects.begin(), rects.end(), rectOf(joined)) != rects.end())
        << text(rects);
  }
}

// Any set at all: few rectangles, of whole cells, covering every cell of
// the set, and for a sparse set far fewer cells than the whole screen.
TEST(DamageRects, AnySetIsCoveredByFewRectanglesOfWholeCells) {
  std::mt19937 random(20);
  for (int trial = 0; trial < 300; ++trial) {
    CellSet set;
    int density = trial % 3 == 0 ? 2 : trial % 3 == 1 ? 50 : 400;  // per thousand
    for (int row = 1; row <= screenRows; ++row) {
      for (int column = 1; column <= screenColumns; ++column) {
        if (static_cast<int>(random() % 1000) < density) {
          set.rows[static_cast<std::size_t>(row - 1)].set(static_cast<std::size_t>(column - 1));
        }
      }
    }
    std::vector<PixelRect> rects = damageRects(set);
    ASSERT_LE(rects.size(), std::size_t{mostDamageRects}) << "trial " << trial;
    ASSERT_EQ(checkShape(set, rects), "") << "trial " << trial;
    EXPECT_EQ(rects.empty(), isEmpty(set)) << "trial " << trial;
  }
  // A checkerboard of every other cell: rows of many runs become one run.
  CellSet checkerboard;
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = row % 2 + 1; column <= screenColumns; column += 2) {
      checkerboard.rows[static_cast<std::size_t>(row - 1)].set(
          static_cast<std::size_t>(column - 1));
    }
  }
  std::vector<PixelRect> rects = damageRects(checkerboard);
  EXPECT_LE(rects.size(), std::size_t{mostDamageRects});
  EXPECT_EQ(checkShape(checkerboard, rects), "");
  // Two cells of the spinner and of a count: little beyond them drawn.
  std::vector<PixelRect> two = damageRects(setOf({{14, 20, 14, 20}, {16, 79, 16, 80}}));
  EXPECT_EQ(cellsCovered(two), 3) << text(two);
}

}  // namespace
}  // namespace kez
