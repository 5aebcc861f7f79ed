// Looks at and acts on the game's window on an X display, for the window's
// end-to-end tests:
//
//   window_probe text WINDOW              the screen's 25 rows of text, read
//                                         from the window's pixels
//   window_probe cell WINDOW ROW COLUMN   the window's x and y of the middle
//                                         of that cell, for xdotool
//   window_probe rows WINDOW              the height of each text row and
//                                         the width of column 40 in the
//                                         window's pixels, measured by the
//                                         game's pointer: the mouse moved
//                                         onto column 40 of each row and off
//                                         it again, the cell it inverts read
//                                         back (at a prompt, with the mouse)
//   window_probe compare WINDOW PNG       the window's picture against a PNG
//                                         of the screen, pixel for pixel
//   window_probe compare-scaled WINDOW PNG
//                                         the same against a PNG made at the
//                                         window's own scale (kez-shot
//                                         --scale), each of its pixels
//   window_probe pointer WINDOW           "hidden" or "shown": the system's
//                                         pointer where the mouse is
//   window_probe close WINDOW             asks the window to close, as a
//                                         window manager's close button does
//   window_probe named TITLE              the id of the window of that title,
//                                         if one is shown (the leave question)
//   window_probe buttons WINDOW           the middle of each button of the
//                                         game's message box, left to right,
//                                         as x,y on the screen
//   window_probe shot WINDOW PNG          the window's pixels as a PNG
//   window_probe icon WINDOW PNG          the window's icon (_NET_WM_ICON)
//                                         against a PNG, pixel for pixel
//   window_probe destroy WINDOW           destroys the window, as another
//                                         program may
//   window_probe latency WINDOW N ROW     N keys pressed, F1 and Space in
//                                         turn; prints the median time from
//                                         a press to the changed frame, seen
//                                         as a change of the row's pixels
//   window_probe storm WINDOW N RATE      N input events, RATE a second:
//                                         F1 and Space pressed and let go in
//                                         turn, the mouse moved twice between
//                                         keys over the screen; prints how
//                                         long it took
//
// The picture is found in the window as the game places it: at the scale
// the window's size gives (a whole number, or a multiple of 1/16), centred,
// black bars around, each pixel the nearest of the screen's; a window not
// drawn like that fails. Exits 0 when the look or act succeeded (for compare: the pictures
// match), 1 when not, 2 on a wrong command line.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/cells.h"
#include "platform/core/cp437.h"
#include "platform/render/glyphs.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_scale.h"
#include "png_file.h"

namespace {

using kez::glyphHeight;
using kez::glyphWidth;
using kez::imageHeight;
using kez::imageWidth;
using kez::screenColumns;
using kez::screenRows;

// The window's pixels, 0xRRGGBB, row by row.
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

bool capture(Display* d, Window w, int x, int y, int width, int height, Capture& c) {
  XImage* image = XGetImage(d, w, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  c.width = width;
  c.height = height;
  c.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      unsigned long p = XGetPixel(image, column, row);
      auto part = [p](unsigned long mask) {
        unsigned long v = p & mask;
        while (mask != 0 && (mask & 1) == 0) {
          mask >>= 1;
          v >>= 1;
        }
        return static_cast<std::uint32_t>(v & 0xFF);
      };
      c.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(column)] =
          part(image->red_mask) << 16 | part(image->green_mask) << 8 | part(image->blue_mask);
    }
  }
  XDestroyImage(image);
  return true;
}

bool windowSize(Display* d, Window w, int& width, int& height) {
  XWindowAttributes a;
  if (XGetWindowAttributes(d, w, &a) == 0) return false;
  width = a.width;
  height = a.height;
  return true;
}

// The picture's place in a window of that size, and its scale in
// sixteenths.
struct Place {
  int sixteenths = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // The window's pixels from the picture's left and top of a pixel of the
  // screen: the first that shows it.
  int left(int column) const { return x + kez::firstShowing(column, imageWidth, width); }
  int top(int line) const { return y + kez::firstShowing(line, imageHeight, height); }
};

Place placeIn(int width, int height) {
  Place p;
  p.sixteenths = kez::fitScale(width, height);
  p.width = kez::scaledLength(imageWidth, p.sixteenths);
  p.height = kez::scaledLength(imageHeight, p.sixteenths);
  p.x = (width - p.width) / 2;
  p.y = (height - p.height) / 2;
  return p;
}

std::string scaleText(int sixteenths) {
  char text[16];
  std::snprintf(text, sizeof text, "%g", sixteenths / 16.0);
  return text;
}

// Whether every pixel of the window outside the picture is black.
bool barsBlack(const Capture& window, const Place& place, std::string& why) {
  int right = place.x + place.width;
  int bottom = place.y + place.height;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      bool inside = x >= place.x && x < right && y >= place.y && y < bottom;
      if (!inside && window.at(x, y) != 0) {
        why = "a bar pixel at " + std::to_string(x) + ", " + std::to_string(y) + " is not black";
        return false;
      }
    }
  }
  return true;
}

// The picture at scale 1; false when the window's pixels that show one
// pixel of the screen, by the nearest-pixel rule, are not of one colour.
bool unscaled(const Capture& window, const Place& place, Capture& screen, std::string& why) {
  screen.width = imageWidth;
  screen.height = imageHeight;
  screen.pixels.assign(static_cast<std::size_t>(imageWidth) * imageHeight, 0);
  for (int y = 0; y < place.height; ++y) {
    int line = kez::nearestSource(y, imageHeight, place.height);
    for (int x = 0; x < place.width; ++x) {
      int column = kez::nearestSource(x, imageWidth, place.width);
      std::uint32_t p = window.at(place.x + x, place.y + y);
      std::uint32_t& pixel = screen.pixels[static_cast<std::size_t>(line) * imageWidth +
                                           static_cast<std::size_t>(column)];
      if (place.left(column) == place.x + x && place.top(line) == place.y + y) {
        pixel = p;
      } else if (pixel != p) {
        why = "the pixel at " + std::to_string(column) + ", " + std::to_string(line) +
              " is not one colour at scale " + scaleText(place.sixteenths);
        return false;
      }
    }
  }
  return true;
}

// The screen at scale 1, taken from the window; false with the reason
// when the window does not show it whole at a whole scale on black bars.
bool screenPicture(Display* d, Window w, Capture& screen, Place& place, std::string& why) {
  int width = 0;
  int height = 0;
  Capture window;
  if (!windowSize(d, w, width, height) || !capture(d, w, 0, 0, width, height, window)) {
    why = "the window cannot be read";
    return false;
  }
  place = placeIn(width, height);
  return barsBlack(window, place, why) && unscaled(window, place, screen, why);
}

// A glyph as drawn: which of its 9 x 16 pixels are lit.
using GlyphMask = std::array<std::uint16_t, glyphHeight>;

// The CP437 code of each glyph shape, the lowest code for shapes drawn
// alike; shapes of a single colour (blank or solid) are read as a blank.
std::map<GlyphMask, int> glyphCodes() {
  std::map<GlyphMask, int> codes;
  for (int code = 255; code >= 1; --code) {
    GlyphMask mask{};
    for (int line = 0; line < glyphHeight; ++line) {
      mask[static_cast<std::size_t>(line)] = static_cast<std::uint16_t>(kez::glyphRow(code, line));
    }
    codes[mask] = code;
  }
  return codes;
}

// The character a cell of the picture shows: the glyph whose lit pixels
// are those of one of the cell's two colours, the fewer-lit reading first
// (text on its background rather than the background on the text).
int cellCode(const Capture& screen, int row, int column, const std::map<GlyphMask, int>& codes) {
  int left = (column - 1) * glyphWidth;
  int top = (row - 1) * glyphHeight;
  std::uint32_t first = screen.at(left, top);
  GlyphMask mask{};
  int lit = 0;
  for (int line = 0; line < glyphHeight; ++line) {
    for (int x = 0; x < glyphWidth; ++x) {
      if (screen.at(left + x, top + line) != first) {
        mask[static_cast<std::size_t>(line)] |=
            static_cast<std::uint16_t>(1 << (glyphWidth - 1 - x));
        ++lit;
      }
    }
  }
  if (lit == 0) return ' ';
  GlyphMask inverse{};
  for (int line = 0; line < glyphHeight; ++line) {
    inverse[static_cast<std::size_t>(line)] =
        static_cast<std::uint16_t>(~mask[static_cast<std::size_t>(line)] & 0x1FF);
  }
  bool maskFewer = lit * 2 <= glyphWidth * glyphHeight;
  const GlyphMask& preferred = maskFewer ? mask : inverse;
  const GlyphMask& other = maskFewer ? inverse : mask;
  if (auto found = codes.find(preferred); found != codes.end()) return found->second;
  if (auto found = codes.find(other); found != codes.end()) return found->second;
  return '?';
}

int printText(Display* d, Window w) {
  Capture screen;
  Place place;
  std::string why;
  if (!screenPicture(d, w, screen, place, why)) {
    std::fprintf(stderr, "window_probe: %s\n", why.c_str());
    return 1;
  }
  std::map<GlyphMask, int> codes = glyphCodes();
  for (int row = 1; row <= screenRows; ++row) {
    std::string text;
    int blanks = 0;
    for (int column = 1; column <= screenColumns; ++column) {
      int code = cellCode(screen, row, column, codes);
      if (code == ' ') {
        ++blanks;
        continue;
      }
      text += std::string(static_cast<std::size_t>(blanks), ' ') + kez::cp437ToUtf8(code);
      blanks = 0;
    }
    std::printf("%s\n", text.c_str());
  }
  return 0;
}

// The pixels of the screen that differ from the PNG's, and the first cells
// they are in.
long differences(const Capture& screen, const kez::Picture& expected, std::string& cells) {
  long differing = 0;
  int cellsListed = 0;
  for (int y = 0; y < imageHeight; ++y) {
    for (int x = 0; x < imageWidth; ++x) {
      std::size_t at = (static_cast<std::size_t>(y) * imageWidth + static_cast<std::size_t>(x)) * 4;
      std::uint32_t want = static_cast<std::uint32_t>(
          expected.rgba[at] << 16 | expected.rgba[at + 1] << 8 | expected.rgba[at + 2]);
      if (screen.at(x, y) == want) continue;
      ++differing;
      if (cellsListed < 10 && x % glyphWidth == 0) {
        ++cellsListed;
        cells += " (" + std::to_string(y / glyphHeight + 1) + ", " +
                 std::to_string(x / glyphWidth + 1) + ")";
      }
    }
  }
  return differing;
}

int compareWithPng(Display* d, Window w, const char* path) {
  kez::Picture expected;
  std::string why;
  if (!kez::readPng(path, expected, why)) {
    std::fprintf(stderr, "window_probe: %s: %s\n", path, why.c_str());
    return 2;
  }
  if (expected.width != imageWidth || expected.height != imageHeight) {
    std::fprintf(stderr, "window_probe: %s is not %d x %d\n", path, imageWidth, imageHeight);
    return 2;
  }
  Capture screen;
  Place place;
  if (!screenPicture(d, w, screen, place, why)) {
    std::printf("%s\n", why.c_str());
    return 1;
  }
  std::string cells;
  long differing = differences(screen, expected, cells);
  std::printf("scale %s at %d, %d: %ld pixels differ%s%s\n", scaleText(place.sixteenths).c_str(),
              place.x, place.y, differing, differing > 0 ? ", in the cells" : "", cells.c_str());
  return differing == 0 ? 0 : 1;
}

// The middle of a cell in the window's pixels: where the window moves the
// mouse to put it on that cell.
struct Point {
  int x = 0;
  int y = 0;
};

Point cellMiddle(const Place& place, int row, int column) {
  return {place.x + ((column - 1) * glyphWidth + glyphWidth / 2) * place.width / imageWidth,
          place.y + ((row - 1) * glyphHeight + glyphHeight / 2) * place.height / imageHeight};
}

int printCell(Display* d, Window w, int row, int column) {
  int width = 0;
  int height = 0;
  if (row < 1 || row > screenRows || column < 1 || column > screenColumns ||
      !windowSize(d, w, width, height)) {
    return 1;
  }
  Point middle = cellMiddle(placeIn(width, height), row, column);
  std::printf("%d %d\n", middle.x, middle.y);
  return 0;
}

// The pixels of one column of cells, the picture's height down.
bool columnStrip(Display* d, Window w, const Place& place, int column, Capture& strip) {
  int left = place.left((column - 1) * glyphWidth);
  return capture(d, w, left, place.y, place.left(column * glyphWidth) - left, place.height, strip);
}

// Moves the mouse to the middle of a cell and waits for the strip of
// `stripColumn` to change from `before`: the game's pointer came onto it or
// left it. False when it did not change in 5 s.
bool moveAndWait(Display* d, Window w, const Place& place, Point cell, int stripColumn,
                 const Capture& before, Capture& after) {
  Window child = 0;
  int left = 0;
  int top = 0;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &left, &top, &child);
  XTestFakeMotionEvent(d, -1, left + cell.x, top + cell.y, CurrentTime);
  XFlush(d);
  auto moved = std::chrono::steady_clock::now();
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!columnStrip(d, w, place, stripColumn, after)) return false;
    if (after.pixels != before.pixels) break;
    if (std::chrono::steady_clock::now() - moved > std::chrono::seconds(5)) return false;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the frame drawn whole
  return columnStrip(d, w, place, stripColumn, after);
}

// The rows and columns of the strip where two captures of it differ.
struct Changed {
  int top = -1;
  int bottom = -1;
  int left = -1;
  int right = -1;
};

Changed changedPart(const Capture& a, const Capture& b) {
  Changed c;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.at(x, y) == b.at(x, y)) continue;
      if (c.top < 0) c.top = y;
      c.bottom = y;
      c.left = c.left < 0 ? x : std::min(c.left, x);
      c.right = std::max(c.right, x);
    }
  }
  return c;
}

// Each text row's height as the game's pointer shows it: the cell (row, 40)
// it inverts, against the strip with the pointer on column 38 beside it.
int measureRows(Display* d, Window w) {
  constexpr int column = 40;
  constexpr int aside = 38;
  int width = 0;
  int height = 0;
  if (!windowSize(d, w, width, height)) return 1;
  Place place = placeIn(width, height);
  Capture off;
  Capture on;
  Capture start;
  if (!columnStrip(d, w, place, column, start) ||
      !moveAndWait(d, w, place, cellMiddle(place, 1, column), column, start, on) ||
      !moveAndWait(d, w, place, cellMiddle(place, 1, aside), column, on, off)) {
    std::fprintf(stderr, "window_probe: the game's pointer does not follow the mouse\n");
    return 1;
  }
  std::string heights;
  int columnWidth = 0;
  for (int row = 1; row <= screenRows; ++row) {
    if (!moveAndWait(d, w, place, cellMiddle(place, row, column), column, off, on)) {
      std::fprintf(stderr, "window_probe: the pointer never came to row %d\n", row);
      return 1;
    }
    Changed c = changedPart(off, on);
    heights += (row > 1 ? " " : "") + std::to_string(c.bottom - c.top + 1);
    columnWidth = c.right - c.left + 1;
    if (!moveAndWait(d, w, place, cellMiddle(place, row, aside), column, on, off)) {
      std::fprintf(stderr, "window_probe: the pointer never left row %d\n", row);
      return 1;
    }
  }
  std::printf("row heights: %s\ncolumn %d: %d wide\n", heights.c_str(), column, columnWidth);
  return 0;
}

int compareScaled(Display* d, Window w, const char* path) {
  kez::Picture expected;
  std::string why;
  if (!kez::readPng(path, expected, why)) {
    std::fprintf(stderr, "window_probe: %s: %s\n", path, why.c_str());
    return 2;
  }
  int width = 0;
  int height = 0;
  Capture window;
  if (!windowSize(d, w, width, height) || !capture(d, w, 0, 0, width, height, window)) {
    std::printf("the window cannot be read\n");
    return 1;
  }
  Place place = placeIn(width, height);
  if (expected.width != place.width || expected.height != place.height) {
    std::printf("scale %s: the picture is %d x %d, the PNG %d x %d\n",
                scaleText(place.sixteenths).c_str(), place.width, place.height, expected.width,
                expected.height);
    return 1;
  }
  if (!barsBlack(window, place, why)) {
    std::printf("%s\n", why.c_str());
    return 1;
  }
  long differing = 0;
  for (int y = 0; y < place.height; ++y) {
    for (int x = 0; x < place.width; ++x) {
      const std::uint8_t* p =
          &expected
               .rgba[(static_cast<std::size_t>(y) * place.width + static_cast<std::size_t>(x)) * 4];
      std::uint32_t want = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
      if (window.at(place.x + x, place.y + y) != want) ++differing;
    }
  }
  std::printf("scale %s at %d, %d: %ld of its %d x %d pixels differ\n",
              scaleText(place.sixteenths).c_str(), place.x, place.y, differing, place.width,
              place.height);
  return differing == 0 ? 0 : 1;
}

// Whether the pointer where the mouse is shows nothing.
int printPointer(Display* d) {
  int events = 0;
  int errors = 0;
  if (!XFixesQueryExtension(d, &events, &errors)) {
    std::fprintf(stderr, "window_probe: the display has no XFIXES\n");
    return 1;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(d);
  if (image == nullptr) return 1;
  bool visible = false;
  for (int i = 0; i < image->width * image->height; ++i) {
    if ((image->pixels[i] >> 24 & 0xFF) != 0) visible = true;
  }
  XFree(image);
  std::printf("%s\n", visible ? "shown" : "hidden");
  return 0;
}

// The window of that title among the windows shown, searched from the root
// down; 0 when there is none.
// A window's title as text properties hold it, of any encoding.
std::string titleOf(Display* d, Window w) {
  XTextProperty property{};
  if (XGetWMName(d, w, &property) == 0 || property.value == nullptr) return "";
  std::string title(reinterpret_cast<const char*>(property.value), property.nitems);
  XFree(property.value);
  return title;
}

Window namedWindow(Display* d, Window from, const std::string& title) {
  XWindowAttributes a;
  if (titleOf(d, from) == title && XGetWindowAttributes(d, from, &a) != 0 &&
      a.map_state == IsViewable) {
    return from;
  }
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, from, &root, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) found = namedWindow(d, children[i], title);
  if (children != nullptr) XFree(children);
  return found;
}

int printNamed(Display* d, const char* title) {
  Window w = namedWindow(d, DefaultRootWindow(d), title);
  if (w == 0) return 1;
  std::printf("%lu\n", w);
  return 0;
}

// The buttons of the game's message box: runs of their cyan across the
// line that crosses most of it.
int printButtons(Display* d, Window w) {
  constexpr std::uint32_t buttonColour = 0x00AAAA;
  int width = 0;
  int height = 0;
  Capture box;
  if (!windowSize(d, w, width, height) || !capture(d, w, 0, 0, width, height, box)) return 1;
  int bestLine = -1;
  int most = 0;
  for (int y = 0; y < height; ++y) {
    int n = 0;
    for (int x = 0; x < width; ++x) n += box.at(x, y) == buttonColour ? 1 : 0;
    if (n > most) {
      most = n;
      bestLine = y;
    }
  }
  if (bestLine < 0) return 1;
  Window child = 0;
  int left = 0;
  int top = 0;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &left, &top, &child);
  for (int x = 0; x < width;) {
    if (box.at(x, bestLine) != buttonColour) {
      ++x;
      continue;
    }
    int start = x;
    while (x < width && box.at(x, bestLine) == buttonColour) ++x;
    if (x - start >= 8) std::printf("%d,%d\n", left + (start + x) / 2, top + bestLine);
  }
  return 0;
}

int writeShot(Display* d, Window w, const char* path) {
  int width = 0;
  int height = 0;
  Capture window;
  if (!windowSize(d, w, width, height) || !capture(d, w, 0, 0, width, height, window)) return 1;
  kez::Picture picture{width, height, {}};
  picture.rgba.reserve(window.pixels.size() * 4);
  for (std::uint32_t p : window.pixels) {
    picture.rgba.insert(picture.rgba.end(),
                        {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                         static_cast<std::uint8_t>(p), 255});
  }
  std::string error;
  if (!kez::writePng(path, picture, error)) {
    std::fprintf(stderr, "window_probe: %s: %s\n", path, error.c_str());
    return 1;
  }
  return 0;
}

// The icon the window gives the desktop: width, height, then a pixel in each
// long as ARGB, against the PNG's RGBA.
int compareIcon(Display* d, Window w, const char* path) {
  kez::Picture expected;
  std::string why;
  if (!kez::readPng(path, expected, why)) {
    std::fprintf(stderr, "window_probe: %s: %s\n", path, why.c_str());
    return 2;
  }
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  Atom icon = XInternAtom(d, "_NET_WM_ICON", False);
  if (XGetWindowProperty(d, w, icon, 0, 1 << 20, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) != Success ||
      data == nullptr || format != 32 || count < 2) {
    std::printf("the window has no icon\n");
    if (data != nullptr) XFree(data);
    return 1;
  }
  const auto* longs = reinterpret_cast<const unsigned long*>(data);
  unsigned long width = longs[0];
  unsigned long height = longs[1];
  long differing = 0;
  bool sized = width == static_cast<unsigned long>(expected.width) &&
               height == static_cast<unsigned long>(expected.height) && count >= 2 + width * height;
  for (unsigned long i = 0; sized && i < width * height; ++i) {
    const std::uint8_t* p = &expected.rgba[i * 4];
    unsigned long want = static_cast<unsigned long>(p[3]) << 24 |
                         static_cast<unsigned long>(p[0]) << 16 |
                         static_cast<unsigned long>(p[1]) << 8 | p[2];
    if ((longs[2 + i] & 0xFFFFFFFFUL) != want) ++differing;
  }
  XFree(data);
  std::printf("icon %lu x %lu: %s\n", width, height,
              !sized           ? "not the PNG's size"
              : differing == 0 ? "as the PNG"
                               : "pixels differ");
  if (sized && differing > 0) std::printf("%ld pixels differ\n", differing);
  return sized && differing == 0 ? 0 : 1;
}

int askToClose(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XSync(d, False);
  return 0;
}

// Destroys the window from here: its program finds it gone at its next
// request on it.
int destroyWindow(Display* d, Window w) {
  XDestroyWindow(d, w);
  XSync(d, False);
  return 0;
}

// The bytes of one row of the screen in the window, as the server sends
// them: read as fast as can be, to see a change soon after it is made.
bool rowBytes(Display* d, Window w, const Place& place, int row, std::vector<char>& bytes) {
  int top = place.top((row - 1) * glyphHeight);
  XImage* image =
      XGetImage(d, w, place.x, top, static_cast<unsigned>(place.width),
                static_cast<unsigned>(place.top(row * glyphHeight) - top), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bytes.assign(image->data, image->data + static_cast<std::size_t>(image->bytes_per_line) *
                                              static_cast<std::size_t>(image->height));
  XDestroyImage(image);
  return true;
}

void pressKey(Display* d, KeySym key) {
  KeyCode code = XKeysymToKeycode(d, key);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XFlush(d);
}

// Presses the key and waits for the row's pixels to change; the time it
// took, or a negative time when they did not change in 10 s.
double timePress(Display* d, Window w, const Place& place, int row, KeySym key) {
  using clock = std::chrono::steady_clock;
  std::vector<char> before;
  std::vector<char> now;
  if (!rowBytes(d, w, place, row, before)) return -1;
  auto pressed = clock::now();
  pressKey(d, key);
  do {
    if (clock::now() - pressed > std::chrono::seconds(10)) return -1;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (!rowBytes(d, w, place, row, now)) return -1;
  } while (now == before);
  return std::chrono::duration<double, std::milli>(clock::now() - pressed).count();
}

int measureLatency(Display* d, Window w, int presses, int row) {
  int base = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  int width = 0;
  int height = 0;
  if (!XTestQueryExtension(d, &base, &error, &major, &minor) || !windowSize(d, w, width, height)) {
    std::fprintf(stderr, "window_probe: no XTEST on the display, or no window\n");
    return 1;
  }
  Place place = placeIn(width, height);
  std::vector<double> milliseconds;
  for (int i = 0; i < presses; ++i) {
    double took = timePress(d, w, place, row, i % 2 == 0 ? XK_F1 : XK_space);
    if (took < 0) {
      std::fprintf(stderr, "window_probe: press %d changed row %d in no frame\n", i + 1, row);
      return 1;
    }
    milliseconds.push_back(took);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the frame settles
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::size_t middle = milliseconds.size() / 2;
  double median = milliseconds.size() % 2 == 1
                      ? milliseconds[middle]
                      : (milliseconds[middle - 1] + milliseconds[middle]) / 2;
  std::printf(
      "key press to changed frame over %d presses (F1 and Space in turn): median %.1f ms, "
      "fastest %.1f ms, slowest %.1f ms\n",
      presses, median, milliseconds.front(), milliseconds.back());
  return 0;
}

// Sends `events` XTest events, `rate` a second, a key pressed and let go
// (F1 and Space in turn) and two motions of the mouse over the screen in
// every four.
int sendStorm(Display* d, Window w, long events, long rate) {
  int base = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  int width = 0;
  int height = 0;
  if (!XTestQueryExtension(d, &base, &error, &major, &minor) || !windowSize(d, w, width, height)) {
    std::fprintf(stderr, "window_probe: no XTEST on the display, or no window\n");
    return 1;
  }
  Window child = 0;
  int left = 0;
  int top = 0;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &left, &top, &child);
  Place place = placeIn(width, height);
  KeyCode keys[] = {XKeysymToKeycode(d, XK_F1), XKeysymToKeycode(d, XK_space)};
  auto began = std::chrono::steady_clock::now();
  for (long i = 0; i < events; ++i) {
    long step = i % 4;
    KeyCode key = keys[(i / 4) % 2];
    if (step == 0) {
      XTestFakeKeyEvent(d, key, True, CurrentTime);
    } else if (step == 1) {
      XTestFakeKeyEvent(d, key, False, CurrentTime);
    } else {
      int x = left + place.left(static_cast<int>((i * 37) % imageWidth));
      int y = top + place.top(static_cast<int>((i * 13) % imageHeight));
      XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    }
    if (i % 100 == 99) {
      XSync(d, False);
      std::this_thread::sleep_until(began + std::chrono::microseconds((i + 1) * 1000000 / rate));
    }
  }
  XSync(d, False);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("%ld events sent in %.1f s\n", events, seconds);
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: window_probe text|rows|pointer|close|destroy WINDOW\n"
               "       window_probe cell WINDOW ROW COLUMN\n"
               "       window_probe named TITLE\n"
               "       window_probe buttons WINDOW\n"
               "       window_probe shot WINDOW PNG\n"
               "       window_probe icon WINDOW PNG\n"
               "       window_probe compare WINDOW PNG\n"
               "       window_probe compare-scaled WINDOW PNG\n"
               "       window_probe latency WINDOW PRESSES ROW\n"
               "       window_probe storm WINDOW EVENTS RATE\n");
  return 2;
}

// An X error (a window gone, or not mapped yet) fails the look at hand,
// not the whole probe.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string command = argv[1];
  Window w = command == "named" ? 0 : std::strtoul(argv[2], nullptr, 0);
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "window_probe: no display\n");
    return 1;
  }
  XSetErrorHandler(ignoreError);
  int status = 2;
  if (command == "text" && argc == 3) {
    status = printText(d, w);
  } else if (command == "named" && argc == 3) {
    status = printNamed(d, argv[2]);
  } else if (command == "buttons" && argc == 3) {
    status = printButtons(d, w);
  } else if (command == "icon" && argc == 4) {
    status = compareIcon(d, w, argv[3]);
  } else if (command == "shot" && argc == 4) {
    status = writeShot(d, w, argv[3]);
  } else if (command == "cell" && argc == 5) {
    status = printCell(d, w, std::atoi(argv[3]), std::atoi(argv[4]));
  } else if (command == "rows" && argc == 3) {
    status = measureRows(d, w);
  } else if (command == "compare-scaled" && argc == 4) {
    status = compareScaled(d, w, argv[3]);
  } else if (command == "compare" && argc == 4) {
    status = compareWithPng(d, w, argv[3]);
  } else if (command == "pointer" && argc == 3) {
    status = printPointer(d);
  } else if (command == "close" && argc == 3) {
    status = askToClose(d, w);
  } else if (command == "storm" && argc == 5 && std::atol(argv[4]) > 0) {
    status = sendStorm(d, w, std::atol(argv[3]), std::atol(argv[4]));
  } else if (command == "destroy" && argc == 3) {
    status = destroyWindow(d, w);
  } else if (command == "latency" && argc == 5) {
    status = measureLatency(d, w, std::atoi(argv[3]), std::atoi(argv[4]));
  } else {
    usage();
  }
  XCloseDisplay(d);
  return status;
}
