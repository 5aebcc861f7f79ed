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

// The picture as the window should show it: scaled by SDL's own blit to
// its place on a black window of that size.
void placePicture(const ScreenImage& picture, int width, int height, WindowPixels& want) {
  want.width = width;
  want.height = height;
  want.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(want.rgba.data(), width, height, 32,
                                                       width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), imageWidth,
                                         imageHeight, 32, imageWidth * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_FillRect(to, nullptr, SDL_MapRGBA(to->format, 0, 0, 0, 255));
  ScreenPlace place = placeScreen(width, height);
  SDL_Rect at{place.x, place.y, place.width, place.height};
  SDL_BlitScaled(from, nullptr, to, &at);
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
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
    ASSERT_TRUE(openWindowDisplay(display, error)) << error;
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

// The traced hand drawn in the window, first at scale 1, then from half way
// at scale 2 on bars. At every frame the rectangles sent hold every cell
// that changed; at every frame of more than 40 changed cells and one in 32 of
// the others (the spinner's steps, the blink, the pointer: 20,000 of them
// alike) the window shows the whole picture of that frame and no pixel
// changed outside the rectangles sent.
TEST_F(WindowDisplayTest, TheTracedHandDrawnByItsDamageShowsTheWholePicture) {
  const char* path = std::getenv("KEZ_HAND_TRACE");
  if (path == nullptr) GTEST_SKIP() << "KEZ_HAND_TRACE names no trace (CTest makes one)";
  std::ifstream trace(path);
  ASSERT_TRUE(trace) << "no trace at " << path;

  ScreenSnapshot drawn{};
  ScreenImage whole;
  WindowPixels before;
  WindowPixels after;
  WindowPixels want;
  long frames = 0;
  long checked = 0;
  long smallFrames = 0;
  bool resized = false;
  std::string fault;
  auto draw = [&](const test::HandFrame& f) {
    if (!fault.empty()) return;
    CellSet damage = changedCells(drawn, test::displayedFrame(f));
    bool wholeWanted = false;
    if (!resized && f.presents > 11000) {
      resize(1500, 850);
      resized = true;
      wholeWanted = true;  // as the window platform draws after a resize
    }
    if (frames == 0 || wholeWanted) damage = allCells();
    std::size_t count = 0;
    for (const auto& row : damage.rows) count += row.count();
    bool check = count > 40 || (count > 0 && ++smallFrames % 32 == 0);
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
  std::string error;
  ASSERT_TRUE(test::playHandFrames(trace, draw, error)) << error;
  EXPECT_EQ(fault, "");
  EXPECT_TRUE(resized);
  EXPECT_GT(checked, 1000);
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
