// The window's drawing on SDL's dummy video driver, whose windows show
// nowhere but have a surface like any: what a frame draws on it, read back
// from the surface's pixels, and the rectangles of it sent to the window.
#include "platform/window/window_display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/hand_frames.h"
#include "platform/render/screen_scale.h"

namespace kez {

// A rectangle in a failure's message.
void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}

namespace {

// The window's pixels, or a picture of them, as RGBA bytes row by row.
struct WindowPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* row(int y) const {
    return rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
  }
  bool samePixel(const WindowPixels& other, int x, int y) const {
    return std::memcmp(row(y) + x * 4, other.row(y) + x * 4, 4) == 0;
  }
};

// Reads the window's pixels into `read`, its memory kept from the last read.
void readWindow(const WindowDisplay& display, WindowPixels& read) {
  SDL_Surface* surface = SDL_GetWindowSurface(display.window);
  read.width = surface->w;
  read.height = surface->h;
  read.rgba.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4);
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_RGBA32, read.rgba.data(), surface->w * 4);
}

WindowPixels windowPixels(const WindowDisplay& display) {
  WindowPixels read;
  readWindow(display, read);
  return read;
}

// The picture as the window should show it: drawn at its place's scale
// (scaleImage, each pixel the PC's nearest) on a black window of that size.
void placePicture(const ScreenImage& picture, int width, int height, WindowPixels& want) {
  want.width = width;
  want.height = height;
  want.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  for (std::size_t i = 3; i < want.rgba.size(); i += 4) want.rgba[i] = 255;
  ScreenPlace place = placeScreen(width, height);
  ScaledImage scaled = scaleImage(picture, place.sixteenths);
  for (int y = 0; y < scaled.height; ++y) {
    std::memcpy(want.rgba.data() + (static_cast<std::size_t>(place.y + y) * width + place.x) * 4,
                scaled.rgba.data() + static_cast<std::size_t>(y) * scaled.width * 4,
                static_cast<std::size_t>(scaled.width) * 4);
  }
}

WindowPixels placedPicture(const ScreenImage& picture, int width, int height) {
  WindowPixels want;
  placePicture(picture, width, height, want);
  return want;
}

// The first pixel where two pictures of the window differ, as text; empty
// when they do not.
std::string difference(const WindowPixels& have, const WindowPixels& want) {
  if (have.width != want.width || have.height != want.height) return "another size";
  for (int y = 0; y < have.height; ++y) {
    if (std::memcmp(have.row(y), want.row(y), static_cast<std::size_t>(have.width) * 4) == 0) {
      continue;
    }
    for (int x = 0; x < have.width; ++x) {
      if (!have.samePixel(want, x, y)) {
        return "window pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return "";
}

bool insideAny(const std::vector<PixelRect>& rects, int x, int y) {
  for (const PixelRect& r : rects) {
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
  }
  return false;
}

// A pixel that changed outside the rectangles sent, as text.
std::string changedOutside(const WindowPixels& before, const WindowPixels& after,
                           const std::vector<PixelRect>& sent) {
  for (int y = 0; y < after.height; ++y) {
    if (std::memcmp(before.row(y), after.row(y), static_cast<std::size_t>(after.width) * 4) == 0) {
      continue;
    }
    for (int x = 0; x < after.width; ++x) {
      if (!before.samePixel(after, x, y) && !insideAny(sent, x, y)) {
        return "window pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return "";
}

// A changed cell of the picture whose pixels in the window were not sent.
std::string unsent(const CellSet& damage, const ScreenPlace& place,
                   const std::vector<PixelRect>& sent) {
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      if (!contains(damage, row, column)) continue;
      // The window pixels of the cell's first and last pixels.
      int left = place.x + ((column - 1) * glyphWidth * place.width + imageWidth - 1) / imageWidth;
      int top = place.y + ((row - 1) * glyphHeight * place.height + imageHeight - 1) / imageHeight;
      int right = place.x + (column * glyphWidth * place.width + imageWidth - 1) / imageWidth - 1;
      int bottom = place.y + (row * glyphHeight * place.height + imageHeight - 1) / imageHeight - 1;
      if (!insideAny(sent, left, top) || !insideAny(sent, right, bottom)) {
        return "cell (" + std::to_string(row) + ", " + std::to_string(column) + ")";
      }
    }
  }
  return "";
}

class WindowDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(openWindowDisplay(display, {}, error)) << error;
  }
  void TearDown() override {
    closeWindowDisplay(display);
    SDL_Quit();
  }
  // The window resized, as a player does; it then wants its picture again.
  void resize(int width, int height) {
    SDL_SetWindowSize(display.window, width, height);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
    }
    SDL_Surface* surface = SDL_GetWindowSurface(display.window);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, width);
    ASSERT_EQ(surface->h, height);
  }

  WindowDisplay display;
};

// The cells a frame changes, counted.
std::size_t cellCount(const CellSet& cells) {
  std::size_t count = 0;
  for (const auto& row : cells.rows) count += row.count();
  return count;
}

// Which frames of the traced hand are looked at whole: every frame of more
// than 40 changed cells and one in 32 of the others (the spinner's steps,
// the blink, the pointer: most of them alike).
struct FramesLookedAt {
  long smallFrames = 0;
  bool next(std::size_t changed) {
    return changed > 40 || (changed > 0 && ++smallFrames % 32 == 0);
  }
};

// What the trace itself holds: its presents, and the frames the test below
// looks at whole, each frame's damage taken against the frame before.
struct TraceCounts {
  long presents = 0;
  long lookedAt = 0;
};

TraceCounts countTrace(std::istream& trace, std::string& error) {
  TraceCounts counts;
  ScreenSnapshot drawn{};
  FramesLookedAt looks;
  bool first = true;
  test::playHandFrames(
      trace,
      [&](const test::HandFrame& f) {
        std::size_t changed = first ? screenRows * screenColumns
                                    : cellCount(changedCells(drawn, test::displayedFrame(f)));
        if (looks.next(changed)) ++counts.lookedAt;
        drawn = test::displayedFrame(f);
        counts.presents = f.presents;
        first = false;
      },
      error);
  return counts;
}

// The traced hand drawn in the window, first at the scale it opens at on the
// dummy display (1024 x 768: 1.375), then from its middle present on at
// scale 2 on bars. At every frame the rectangles sent
// hold every cell that changed; at every frame looked at (FramesLookedAt)
// the window shows the whole picture of that frame and no pixel changed
// outside the rectangles sent. The counts come from the trace, so another
// pacing of the game, which records another trace, changes nothing here.
TEST_F(WindowDisplayTest, TheTracedHandDrawnByItsDamageShowsTheWholePicture) {
  const char* path = std::getenv("KEZ_HAND_TRACE");
  if (path == nullptr) GTEST_SKIP() << "KEZ_HAND_TRACE names no trace (CTest makes one)";
  std::ifstream trace(path);
  ASSERT_TRUE(trace) << "no trace at " << path;
  std::string error;
  TraceCounts counts = countTrace(trace, error);
  ASSERT_EQ(error, "");
  trace.clear();
  trace.seekg(0);

  ScreenSnapshot drawn{};
  ScreenImage whole;
  WindowPixels before;
  WindowPixels after;
  WindowPixels want;
  long frames = 0;
  long checked = 0;
  long resizedAt = 0;
  FramesLookedAt looks;
  bool resized = false;
  std::string fault;
  auto draw = [&](const test::HandFrame& f) {
    if (!fault.empty()) return;
    CellSet damage = changedCells(drawn, test::displayedFrame(f));
    bool wholeWanted = false;
    if (!resized && f.presents > counts.presents / 2) {
      resize(1500, 850);
      resized = true;
      resizedAt = frames;
      wholeWanted = true;  // as the window platform draws after a resize
    }
    bool check = looks.next(frames == 0 ? screenRows * screenColumns : cellCount(damage));
    if (frames == 0 || wholeWanted) damage = allCells();
    if (check) readWindow(display, before);
    std::vector<PixelRect> sent = drawFrame(display, test::displayedFrame(f), damage);
    SDL_Surface* surface = SDL_GetWindowSurface(display.window);
    ScreenPlace place = placeScreen(surface->w, surface->h);
    std::string where =
        "frame " + std::to_string(frames) + " (present " + std::to_string(f.presents) + "): ";
    if (std::string cell = unsent(damage, place, sent); !cell.empty()) {
      fault = where + "the changed " + cell + " was not sent";
    } else if (check) {
      readWindow(display, after);
      renderScreen(f.cells, f.blinkShown, f.pointer, whole);
      placePicture(whole, after.width, after.height, want);
      if (std::string pixel = difference(after, want); !pixel.empty()) {
        fault = where + pixel;
      } else if (std::string outside = changedOutside(before, after, sent); !outside.empty()) {
        fault = where + "the " + outside + " changed but was not sent";
      }
      ++checked;
    }
    drawn = test::displayedFrame(f);
    ++frames;
  };
  ASSERT_TRUE(test::playHandFrames(trace, draw, error)) << error;
  EXPECT_EQ(fault, "");
  EXPECT_TRUE(resized && resizedAt > 0) << "the resize came at frame " << resizedAt;
  EXPECT_EQ(checked, counts.lookedAt)
      << "frames looked at, of the trace's " << counts.presents << " presents";
  EXPECT_GT(checked, 1);
}

// The boss screen's blinking cursor at scale 2: each turn of the blink
// sends the cursor's 18 x 32 window pixels and changes no others.
TEST_F(WindowDisplayTest, ABlinkSendsTheBlinkingCellAlone) {
  resize(1500, 850);
  ScreenSnapshot cells{};
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      cells[cellIndex(row, column)] = ' ';
      cells[cellIndex(row, column) + 1] = 0x07;
    }
  }
  const char prompt[] = "A:\\>";
  for (int i = 0; i < 4; ++i) cells[cellIndex(1, 1 + i)] = static_cast<std::uint8_t>(prompt[i]);
  cells[cellIndex(1, 5)] = '_';
  cells[cellIndex(1, 5) + 1] = 0x87;
  ScreenSnapshot shown = composeFrame(cells, {}, true);
  drawFrame(display, shown, allCells());
  ScreenPlace place = placeScreen(1500, 850);
  ASSERT_EQ(place.width, 2 * imageWidth);
  ScreenSnapshot from = shown;
  ScreenImage whole;
  for (bool blinkShown : {false, true, false}) {
    ScreenSnapshot to = composeFrame(cells, {}, blinkShown);
    WindowPixels before = windowPixels(display);
    std::vector<PixelRect> sent = drawFrame(display, to, changedCells(from, to));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0],
              (PixelRect{place.x + 4 * 2 * glyphWidth, place.y, 2 * glyphWidth, 2 * glyphHeight}));
    WindowPixels after = windowPixels(display);
    EXPECT_EQ(changedOutside(before, after, sent), "");
    renderScreen(cells, blinkShown, {}, whole);
    EXPECT_EQ(difference(after, placedPicture(whole, after.width, after.height)), "");
    EXPECT_NE(before.rgba, after.rgba) << "the cursor did not blink";
    from = to;
  }
}

}  // namespace
}  // namespace kez
