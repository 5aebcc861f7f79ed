#include "platform/window/window_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/render/screen_scale.h"
#include "platform/window/full_screen.h"

namespace kez {

namespace {

// One line of the window's pixels from a converted line of the picture,
// each pixel from where `sourceOf` says; `Bytes` a pixel when not 0, else
// `bytes`.
template <std::size_t Bytes>
void copyLine(const std::uint8_t* source, const std::vector<std::size_t>& sourceOf,
              std::uint8_t* to, std::size_t bytes = Bytes) {
  for (std::size_t at : sourceOf) {
    std::memcpy(to, source + at, Bytes != 0 ? Bytes : bytes);
    to += Bytes != 0 ? Bytes : bytes;
  }
}

// Copies a rectangle of the picture to its place on the surface (a window's
// surface needs no lock), each of the window's pixels taking the colour of
// the picture's pixel nearest it (screen_scale.h); gives the rectangle of
// the surface drawn.
SDL_Rect copyToSurface(const ScreenImage& image, const PixelRect& rect, const ScreenPlace& place,
                       SDL_Surface* surface) {
  const std::size_t bytes = surface->format->BytesPerPixel;
  // The rectangle in the surface's own pixel format first, one PC pixel each.
  std::vector<std::uint8_t> converted(static_cast<std::size_t>(rect.width) * rect.height * bytes);
  const std::uint8_t* from =
      image.rgba.data() + (static_cast<std::size_t>(rect.y) * imageWidth + rect.x) * 4;
  SDL_ConvertPixels(rect.width, rect.height, SDL_PIXELFORMAT_RGBA32, from, imageWidth * 4,
                    surface->format->format, converted.data(),
                    rect.width * static_cast<int>(bytes));
  int left = firstShowing(rect.x, imageWidth, place.width);
  int right = firstShowing(rect.x + rect.width, imageWidth, place.width);
  int top = firstShowing(rect.y, imageHeight, place.height);
  int bottom = firstShowing(rect.y + rect.height, imageHeight, place.height);
  // Where in a converted line each pixel of a window line comes from.
  std::vector<std::size_t> sourceOf(static_cast<std::size_t>(right - left));
  for (int x = left; x < right; ++x) {
    sourceOf[static_cast<std::size_t>(x - left)] =
        static_cast<std::size_t>(nearestSource(x, imageWidth, place.width) - rect.x) * bytes;
  }
  const std::size_t lineBytes = sourceOf.size() * bytes;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const std::uint8_t* lineAbove = nullptr;
  int sourceAbove = -1;
  for (int y = top; y < bottom; ++y) {
    std::uint8_t* line = pixels + static_cast<std::size_t>(place.y + y) * surface->pitch +
                         static_cast<std::size_t>(place.x + left) * bytes;
    int sourceY = nearestSource(y, imageHeight, place.height) - rect.y;
    if (sourceY == sourceAbove) {  // the line above again, as a scale above 1 draws it
      std::memcpy(line, lineAbove, lineBytes);
    } else {
      const std::uint8_t* source =
          converted.data() + static_cast<std::size_t>(sourceY) * rect.width * bytes;
      if (bytes == 4) {  // the usual surface: a pixel a word
        copyLine<4>(source, sourceOf, line);
      } else {
        copyLine<0>(source, sourceOf, line, bytes);
      }
    }
    lineAbove = line;
    sourceAbove = sourceY;
  }
  return {place.x + left, place.y + top, right - left, bottom - top};
}

// Draws the whole window on its surface: the bars black, the picture in
// its place; and sends it all.
std::vector<PixelRect> drawWhole(WindowDisplay& display, SDL_Surface* surface) {
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (display.framesDrawn > 0) {
    copyToSurface(display.image, {0, 0, imageWidth, imageHeight},
                  placeScreen(surface->w, surface->h), surface);
  }
  SDL_UpdateWindowSurface(display.window);
  display.drawnOn = surface;
  display.drawnWidth = surface->w;
  display.drawnHeight = surface->h;
  return {{0, 0, surface->w, surface->h}};
}

// The window's surface drawn straight to the window, not through a GPU
// texture of SDL's: on X a frame then sends the rectangles it changed, where
// a texture would send the whole window each time.
void drawOnWindowSurface() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && SDL_strcasecmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

// The scale to open at, in sixteenths, from the usable area of the display
// the window opens on.
int scaleToOpenAt() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return scaleSteps;
  return openingScale(usable.w, usable.h);
}

// A Wayland compositor can be there only when WAYLAND_DISPLAY names one,
// as a path or as a socket in XDG_RUNTIME_DIR. Without one the Wayland
// library, asked all the same, writes its own complaint on standard error,
// and kez-window promises one line there.
bool waylandNamed() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display == nullptr || *display == '\0') return false;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return *display == '/' || (runtime != nullptr && *runtime != '\0');
}

// The displays the window was to open on, named for the line that says it
// could not: the Wayland one and the X one the environment names.
std::string displaysTried() {
  const char* x = std::getenv("DISPLAY");
  std::string tried;
  if (waylandNamed()) {
    tried = std::string("the Wayland display '") + std::getenv("WAYLAND_DISPLAY") + "'";
  }
  if (x != nullptr && *x != '\0') {
    tried += (tried.empty() ? "" : " and ") + std::string("the X display '") + x + "'";
  }
  return tried.empty() ? "DISPLAY and WAYLAND_DISPLAY name none" : "tried " + tried;
}

// Asks SDL for the video drivers that show a window on a desktop, in its
// own order: not those that show nothing (offscreen, dummy and evdev, the
// dummy with the console's input), nor one that takes over a text
// console's whole screen (KMSDRM), where the terminal game is the one to
// play. A hint, so an SDL_VIDEODRIVER set by the player still wins.
void preferDesktopDrivers() {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    std::string name = SDL_GetVideoDriver(i);
    if (SDL_strcasecmp(name.c_str(), "offscreen") == 0 ||
        SDL_strcasecmp(name.c_str(), "dummy") == 0 || SDL_strcasecmp(name.c_str(), "evdev") == 0 ||
        SDL_strcasecmp(name.c_str(), "kmsdrm") == 0 ||
        (SDL_strcasecmp(name.c_str(), "wayland") == 0 && !waylandNamed())) {
      continue;
    }
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

bool fail(WindowDisplay& display, std::string& error, const std::string& what) {
  error = what + ": " + SDL_GetError();
  closeWindowDisplay(display);
  return false;
}

// Asks for the display's own pixels where the system scales windows for a
// high pixel density: the window is sized in the system's points and drawn
// in every pixel it covers, at the whole scale those pixels allow.
void askForHighDensity() {
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
}

}  // namespace

bool openWindowDisplay(WindowDisplay& display, const WindowIcon& icon, std::string& error) {
  preferDesktopDrivers();
  askForHighDensity();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "no display to open the window on (" + displaysTried() + ": " + SDL_GetError() + ")";
    return false;
  }
  // SDL keeps the screen saver off while it runs; a card game that waits
  // for its player must not.
  SDL_EnableScreenSaver();
  int scale = scaleToOpenAt();
  display.window =
      SDL_CreateWindow("Kez", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       scaledLength(imageWidth, scale), scaledLength(imageHeight, scale),
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (display.window == nullptr) return fail(display, error, "cannot open a window");
  identifyWindow(display.window, icon);
  SDL_ShowWindow(display.window);
  SDL_SetWindowMinimumSize(display.window, imageWidth, imageHeight);
  drawOnWindowSurface();
  if (SDL_GetWindowSurface(display.window) == nullptr) {
    return fail(display, error, "cannot draw in the window");
  }
  showPicture(display);
  return true;
}

std::vector<PixelRect> drawFrame(WindowDisplay& display, const ScreenSnapshot& frame,
                                 const CellSet& damage) {
  bool first = display.framesDrawn == 0;
  std::vector<PixelRect> rects = renderDamage(frame, damage, display.image);
  SDL_Surface* surface = SDL_GetWindowSurface(display.window);
  if (rects.empty() || surface == nullptr) return {};
  ++display.framesDrawn;
  bool whole = first || surface != display.drawnOn || surface->w != display.drawnWidth ||
               surface->h != display.drawnHeight ||
               (rects.size() == 1 && rects[0] == PixelRect{0, 0, imageWidth, imageHeight});
  std::vector<PixelRect> sent;
  if (whole) {
    sent = drawWhole(display, surface);
  } else {
    ScreenPlace place = placeScreen(surface->w, surface->h);
    std::vector<SDL_Rect> drawn;
    for (const PixelRect& rect : rects) {
      drawn.push_back(copyToSurface(display.image, rect, place, surface));
      sent.push_back({drawn.back().x, drawn.back().y, drawn.back().w, drawn.back().h});
    }
    SDL_UpdateWindowSurfaceRects(display.window, drawn.data(), static_cast<int>(drawn.size()));
  }
  return sent;
}

void showPicture(WindowDisplay& display) {
  SDL_Surface* surface = SDL_GetWindowSurface(display.window);
  if (surface != nullptr) drawWhole(display, surface);
}

bool centreOnUsableArea(WindowDisplay& display) {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(display.window, &top, &left, &bottom, &right) != 0 || top <= 0) {
    return false;
  }
  if ((SDL_GetWindowFlags(display.window) & SDL_WINDOW_MAXIMIZED) != 0 || inFullScreen(display)) {
    return true;
  }
  SDL_Rect usable{};
  int index = SDL_GetWindowDisplayIndex(display.window);
  if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) != 0) return true;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(display.window, &width, &height);
  int x = std::max(usable.x + left, usable.x + (usable.w - width) / 2);
  int y = std::max(usable.y + top, usable.y + (usable.h - height) / 2);
  SDL_SetWindowPosition(display.window, x, y);
  return true;
}

void keepMinimumSize(WindowDisplay& display) {
  if (inFullScreen(display)) return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(display.window, &width, &height);
  if (width >= imageWidth && height >= imageHeight) return;
  SDL_SetWindowSize(display.window, std::max(width, imageWidth), std::max(height, imageHeight));
}

bool mouseInWindow(const WindowDisplay& display, int& x, int& y) {
  if (SDL_GetMouseFocus() != display.window) return false;
  SDL_GetMouseState(&x, &y);
  return true;
}

void drawingAreaSize(const WindowDisplay& display, int& width, int& height) {
  if (SDL_Surface* surface = SDL_GetWindowSurface(display.window); surface != nullptr) {
    width = surface->w;
    height = surface->h;
  } else {
    SDL_GetWindowSize(display.window, &width, &height);
  }
}

// The window's size in SDL's window coordinates and its drawing area's in
// pixels, which a high pixel density makes larger.
struct WindowSizes {
  int windowWidth = 0;
  int windowHeight = 0;
  int width = 0;
  int height = 0;
};

static WindowSizes sizesOf(const WindowDisplay& display) {
  WindowSizes s;
  SDL_GetWindowSize(display.window, &s.windowWidth, &s.windowHeight);
  drawingAreaSize(display, s.width, s.height);
  return s;
}

ScreenCell cellUnderPoint(const WindowDisplay& display, int x, int y) {
  WindowSizes s = sizesOf(display);
  if (s.windowWidth > 0 && s.windowHeight > 0) {  // where the drawing area has more pixels
    x = x * s.width / s.windowWidth;
    y = y * s.height / s.windowHeight;
  }
  return cellAt(placeScreen(s.width, s.height), x, y);
}

SDL_Point pointOfCell(const WindowDisplay& display, int row, int column) {
  WindowSizes s = sizesOf(display);
  ScreenPlace place = placeScreen(s.width, s.height);
  int x = place.x + ((column - 1) * glyphWidth + glyphWidth / 2) * place.width / imageWidth;
  int y = place.y + ((row - 1) * glyphHeight + glyphHeight / 2) * place.height / imageHeight;
  if (s.width > 0 && s.height > 0) {  // where the drawing area has more pixels
    x = x * s.windowWidth / s.width;
    y = y * s.windowHeight / s.height;
  }
  return {x, y};
}

void pointerOverScreen(WindowDisplay& display, bool over) {
  if (display.systemPointerShown != over) return;
  SDL_ShowCursor(over ? SDL_DISABLE : SDL_ENABLE);
  display.systemPointerShown = !over;
}

bool windowShown(const WindowDisplay& display) {
  return (SDL_GetWindowFlags(display.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void closeWindowDisplay(WindowDisplay& display) {
  if (display.window != nullptr) SDL_DestroyWindow(display.window);  // its surface with it
  bool open = display.window != nullptr || SDL_WasInit(SDL_INIT_VIDEO) != 0;
  display.window = nullptr;
  display.drawnOn = nullptr;
  if (open) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace kez
