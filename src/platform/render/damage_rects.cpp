#include "platform/render/damage_rects.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace kez {

namespace {

// A block of cells, rows and columns from 0, both ends included.
struct Block {
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
};

// Above this many blocks the greedy joining (a look at every pair for each
// join) would cost more than the cells do; rows are joined into bands first.
constexpr std::size_t mostBlocksPaired = 32;

// Unchanged cells a run in a row may span: drawing two more cells costs less
// than a rectangle more.
constexpr int gapJoined = 2;

// The cells a block covers.
long cellsOf(const Block& b) {
  return static_cast<long>(b.bottom - b.top + 1) * static_cast<long>(b.right - b.left + 1);
}

// The smallest block holding both.
Block joined(const Block& a, const Block& b) {
  return {std::min(a.top, b.top), std::max(a.bottom, b.bottom), std::min(a.left, b.left),
          std::max(a.right, b.right)};
}

// Whether `inner` lies wholly in `outer`.
bool inside(const Block& inner, const Block& outer) {
  return inner.top >= outer.top && inner.bottom <= outer.bottom && inner.left >= outer.left &&
         inner.right <= outer.right;
}

// The runs of changed cells in one row, runs with short gaps between them
// joined; a row of more runs than the rectangles allowed becomes one run.
std::vector<Block> runsOfRow(const std::bitset<screenColumns>& row, int r) {
  std::vector<Block> runs;
  for (int c = 0; c < screenColumns; ++c) {
    if (!row[static_cast<std::size_t>(c)]) continue;
    if (!runs.empty() && c - runs.back().right - 1 <= gapJoined) {
      runs.back().right = c;
    } else {
      runs.push_back({r, r, c, c});
    }
  }
  if (runs.size() > static_cast<std::size_t>(mostDamageRects)) {
    runs = {{r, r, runs.front().left, runs.back().right}};
  }
  return runs;
}

// The runs of every row, a run under one of the same columns in the row
// above joined to it.
std::vector<Block> blocksOf(const CellSet& damage) {
  std::vector<Block> done;
  std::vector<Block> open;  // the blocks that reach the row above
  for (int r = 0; r < screenRows; ++r) {
    std::vector<Block> reaching;  // those that reach this row
    for (const Block& run : runsOfRow(damage.rows[static_cast<std::size_t>(r)], r)) {
      auto above = std::find_if(open.begin(), open.end(), [&run](const Block& b) {
        return b.left == run.left && b.right == run.right;
      });
      if (above == open.end()) {
        reaching.push_back(run);
      } else {
        above->bottom = r;
        reaching.push_back(*above);
        open.erase(above);
      }
    }
    done.insert(done.end(), open.begin(), open.end());
    open = std::move(reaching);
  }
  done.insert(done.end(), open.begin(), open.end());
  return done;
}

// Each stretch of rows with changed cells as one block across the columns
// changed in it.
std::vector<Block> bandsOf(const std::vector<Block>& blocks) {
  std::vector<Block> sorted = blocks;
  std::sort(sorted.begin(), sorted.end(),
            [](const Block& a, const Block& b) { return a.top < b.top; });
  std::vector<Block> bands;
  for (const Block& b : sorted) {
    if (!bands.empty() && b.top <= bands.back().bottom + 1) {
      bands.back() = joined(bands.back(), b);
    } else {
      bands.push_back(b);
    }
  }
  return bands;
}

// Joins the pair whose joint block adds the fewest unchanged cells, and
// drops the blocks the joint one covers, until few enough are left.
void joinCheapestPairs(std::vector<Block>& blocks) {
  while (blocks.size() > static_cast<std::size_t>(mostDamageRects)) {
    long best = std::numeric_limits<long>::max();
    std::size_t first = 0;
    std::size_t second = 1;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      for (std::size_t j = i + 1; j < blocks.size(); ++j) {
        long added =
            cellsOf(joined(blocks[i], blocks[j])) - cellsOf(blocks[i]) - cellsOf(blocks[j]);
        if (added < best) {
          best = added;
          first = i;
          second = j;
        }
      }
    }
    Block both = joined(blocks[first], blocks[second]);
    std::vector<Block> left;
    for (const Block& b : blocks) {
      if (!inside(b, both)) left.push_back(b);
    }
    left.push_back(both);
    blocks = left;
  }
}

}  // namespace

bool operator==(const PixelRect& a, const PixelRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::vector<PixelRect> damageRects(const CellSet& damage) {
  std::vector<Block> blocks = blocksOf(damage);
  if (blocks.size() > mostBlocksPaired) blocks = bandsOf(blocks);
  joinCheapestPairs(blocks);
  std::vector<PixelRect> rects;
  rects.reserve(blocks.size());
  for (const Block& b : blocks) {
    rects.push_back({b.left * glyphWidth, b.top * glyphHeight, (b.right - b.left + 1) * glyphWidth,
                     (b.bottom - b.top + 1) * glyphHeight});
  }
  return rects;
}

}  // namespace kez
