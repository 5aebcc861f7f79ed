#include "platform/window/window_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace kez {

namespace {

ScreenPlace placeInWindow(const WindowDisplay& display) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(display.renderer, &width, &height);
  return placeScreen(width, height);
}

// The scale to open at, from the usable area of the display the window
// opens on.
int openingScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return startScale(usable.w, usable.h);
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

bool openWindowDisplay(WindowDisplay& display, std::string& error) {
  preferDesktopDrivers();
  askForHighDensity();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display to open the window on (") + SDL_GetError() + ")";
    return false;
  }
  // SDL keeps the screen saver off while it runs; a card game that waits
  // for its player must not.
  SDL_EnableScreenSaver();
  int scale = openingScale();
  display.window =
      SDL_CreateWindow("Kez", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, imageWidth * scale,
                       imageHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (display.window == nullptr) return fail(display, error, "cannot open a window");
  SDL_SetWindowMinimumSize(display.window, imageWidth, imageHeight);
  display.renderer = SDL_CreateRenderer(display.window, -1, 0);
  if (display.renderer == nullptr) return fail(display, error, "cannot draw in the window");
  display.texture = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_RGBA32,
                                      SDL_TEXTUREACCESS_STREAMING, imageWidth, imageHeight);
  if (display.texture == nullptr) return fail(display, error, "cannot draw in the window");
  SDL_SetTextureScaleMode(display.texture, SDL_ScaleModeNearest);
  showPicture(display);
  return true;
}

void drawScreen(WindowDisplay& display, const ScreenSnapshot& cells, bool blinkShown,
                const PointerCell& pointer) {
  renderScreen(cells, blinkShown, pointer, display.image);
  SDL_UpdateTexture(display.texture, nullptr, display.image.rgba.data(), imageWidth * 4);
  ++display.framesDrawn;
  showPicture(display);
}

void showPicture(WindowDisplay& display) {
  SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255);
  SDL_RenderClear(display.renderer);
  if (display.framesDrawn > 0) {
    ScreenPlace place = placeInWindow(display);
    SDL_Rect to{place.x, place.y, place.width, place.height};
    SDL_RenderCopy(display.renderer, display.texture, nullptr, &to);
  }
  SDL_RenderPresent(display.renderer);
}

void keepMinimumSize(WindowDisplay& display) {
  if (display.fullScreen) return;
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

void toggleFullScreen(WindowDisplay& display) {
  Uint32 mode = display.fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(display.window, mode) == 0) display.fullScreen = !display.fullScreen;
}

ScreenCell cellUnderPoint(const WindowDisplay& display, int x, int y) {
  int windowWidth = 0;
  int windowHeight = 0;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(display.window, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(display.renderer, &width, &height);
  if (windowWidth > 0 && windowHeight > 0) {  // where the drawing area has more pixels
    x = x * width / windowWidth;
    y = y * height / windowHeight;
  }
  return cellAt(placeScreen(width, height), x, y);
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
  if (display.texture != nullptr) SDL_DestroyTexture(display.texture);
  if (display.renderer != nullptr) SDL_DestroyRenderer(display.renderer);
  if (display.window != nullptr) SDL_DestroyWindow(display.window);
  bool open = display.window != nullptr || SDL_WasInit(SDL_INIT_VIDEO) != 0;
  display.texture = nullptr;
  display.renderer = nullptr;
  display.window = nullptr;
  if (open) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace kez
