// Compares a picture kez-shot made with the one kept, pixel by pixel, and
// says where they differ: how many pixels, and the first cells of the text
// screen that differ. The made picture may be a whole multiple of the kept
// one in size (kez-shot --scale 2); each of its pixels is then compared with
// the kept pixel it enlarges.
//
//   kez_picture_compare KEPT.png MADE.png
//
// Exits 0 when they match, 1 when they differ, 2 when one cannot be read.
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "png_file.h"

namespace {

using kez::Picture;

constexpr int rows = 25;
constexpr int columns = 80;
constexpr int cellsShown = 10;

unsigned colourAt(const Picture& p, int x, int y) {
  std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                    static_cast<std::size_t>(x)) *
                   4;
  return static_cast<unsigned>(p.rgba[at] << 16 | p.rgba[at + 1] << 8 | p.rgba[at + 2]);
}

struct CellDifference {
  int pixels = 0;
  int firstX = 0;
  int firstY = 0;
  unsigned kept = 0;
  unsigned made = 0;
};

// The kept picture's pixels that differ, by text cell (row, column).
std::map<std::pair<int, int>, CellDifference> differences(const Picture& kept, const Picture& made,
                                                          int scale) {
  std::map<std::pair<int, int>, CellDifference> cells;
  int cellWidth = kept.width / columns;
  int cellHeight = kept.height / rows;
  for (int y = 0; y < kept.height; ++y) {
    for (int x = 0; x < kept.width; ++x) {
      unsigned want = colourAt(kept, x, y);
      unsigned got = want;
      for (int dy = 0; dy < scale && got == want; ++dy) {
        for (int dx = 0; dx < scale && got == want; ++dx) {
          got = colourAt(made, x * scale + dx, y * scale + dy);
        }
      }
      if (got == want) continue;
      CellDifference& d = cells[{y / cellHeight + 1, x / cellWidth + 1}];
      if (d.pixels++ == 0) d = {1, x, y, want, got};
    }
  }
  return cells;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kez_picture_compare KEPT.png MADE.png\n");
    return 2;
  }
  Picture kept;
  Picture made;
  std::string error;
  for (auto [path, picture] : {std::pair{argv[1], &kept}, std::pair{argv[2], &made}}) {
    if (!kez::readPng(path, *picture, error)) {
      std::fprintf(stderr, "cannot read %s: %s\n", path, error.c_str());
      return 2;
    }
  }
  int scale = kept.width > 0 ? made.width / kept.width : 0;
  if (scale < 1 || made.width != kept.width * scale || made.height != kept.height * scale) {
    std::printf("%s is %d x %d pixels; %s is %d x %d, not a whole multiple of it\n", argv[2],
                made.width, made.height, argv[1], kept.width, kept.height);
    return 1;
  }
  auto cells = differences(kept, made, scale);
  if (cells.empty()) return 0;
  int pixels = 0;
  for (const auto& [cell, d] : cells) pixels += d.pixels;
  std::printf("%s differs from %s in %d of %d pixels, in %zu %s; the first:\n", argv[2], argv[1],
              pixels, kept.width * kept.height, cells.size(), cells.size() == 1 ? "cell" : "cells");
  int shown = 0;
  for (const auto& [cell, d] : cells) {
    if (shown++ == cellsShown) break;
    std::printf("  row %d, column %d: %d pixels, the first at x %d, y %d: kept #%06X, made #%06X\n",
                cell.first, cell.second, d.pixels, d.firstX, d.firstY, d.kept, d.made);
  }
  return 1;
}
