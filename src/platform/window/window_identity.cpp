#include "platform/window/window_identity.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <string>

namespace kez {

namespace {

// WM_CLASS, the instance and the class alike, in place of the name of the
// program's file that SDL gives.
void setClass(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  XClassHint* hint = XAllocClassHint();
  if (hint == nullptr) return;
  std::string name = windowClass;
  hint->res_name = name.data();
  hint->res_class = name.data();
  XSetClassHint(info.info.x11.display, info.info.x11.window, hint);
  XFree(hint);
}

void setIcon(SDL_Window* window, const WindowIcon& icon) {
  if (icon.size <= 0) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.size,
                                         icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

void identifyWindow(SDL_Window* window, const WindowIcon& icon) {
  setClass(window);
  setIcon(window, icon);
}

}  // namespace kez
