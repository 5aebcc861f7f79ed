#include "platform/window/full_screen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kez {

namespace {

// The X window under SDL's, and whether the display's window manager keeps
// full screen (it names _NET_WM_STATE_FULLSCREEN among the states it
// supports).
struct XWindow {
  Display* display = nullptr;
  Window window = 0;
  Atom state = 0;       // _NET_WM_STATE
  Atom fullScreen = 0;  // _NET_WM_STATE_FULLSCREEN
  bool managed = false;
};

// Whether an atom is in a property of atoms of the window.
bool propertyHolds(Display* d, Window w, Atom property, Atom wanted) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, property, 0, 1024, False, XA_ATOM, &type, &format, &count, &after,
                         &data) != Success ||
      data == nullptr) {
    return false;
  }
  bool found = false;
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count && format == 32; ++i) found = found || atoms[i] == wanted;
  XFree(data);
  return found;
}

// False where the window is not on X.
bool onX(SDL_Window* window, XWindow& x) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  x.display = info.info.x11.display;
  x.window = info.info.x11.window;
  x.state = XInternAtom(x.display, "_NET_WM_STATE", False);
  x.fullScreen = XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False);
  Atom supported = XInternAtom(x.display, "_NET_SUPPORTED", False);
  x.managed = propertyHolds(x.display, DefaultRootWindow(x.display), supported, x.fullScreen);
  return true;
}

// The bounds of the display the window is on.
SDL_Rect displayBounds(SDL_Window* window) {
  SDL_Rect bounds{};
  int index = SDL_GetWindowDisplayIndex(window);
  SDL_GetDisplayBounds(index < 0 ? 0 : index, &bounds);
  return bounds;
}

// Whether the window covers the whole display it is on.
bool coversDisplay(SDL_Window* window) {
  SDL_Rect bounds = displayBounds(window);
  SDL_Rect at{};
  SDL_GetWindowPosition(window, &at.x, &at.y);
  SDL_GetWindowSize(window, &at.w, &at.h);
  return SDL_RectEquals(&at, &bounds) == SDL_TRUE;
}

// With no window manager: the window made to cover the display, or put
// back where it was.
void coverDisplay(WindowDisplay& display, bool cover) {
  SDL_Window* window = display.window;
  if (cover) {
    SDL_GetWindowPosition(window, &display.windowed.x, &display.windowed.y);
    SDL_GetWindowSize(window, &display.windowed.w, &display.windowed.h);
    SDL_Rect bounds = displayBounds(window);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
  } else if (display.windowed.w > 0) {
    SDL_SetWindowSize(window, display.windowed.w, display.windowed.h);
    SDL_SetWindowPosition(window, display.windowed.x, display.windowed.y);
  }
}

}  // namespace

bool inFullScreen(const WindowDisplay& display) {
  XWindow x;
  if (!onX(display.window, x)) {
    return (SDL_GetWindowFlags(display.window) & SDL_WINDOW_FULLSCREEN) != 0;
  }
  if (!x.managed) return coversDisplay(display.window);
  return propertyHolds(x.display, x.window, x.state, x.fullScreen);
}

// The window manager is asked as a pager asks it (EWMH), from the state
// the window is in, so that SDL's own idea of it cannot stand in the way.
void toggleFullScreen(WindowDisplay& display) {
  XWindow m;
  if (!onX(display.window, m)) {
    bool on = inFullScreen(display);
    SDL_SetWindowFullscreen(display.window, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  if (!m.managed) {
    coverDisplay(display, !coversDisplay(display.window));
    return;
  }
  constexpr long removeState = 0;
  constexpr long addState = 1;
  constexpr long fromAnApplication = 1;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = m.window;
  e.xclient.message_type = m.state;
  e.xclient.format = 32;
  e.xclient.data.l[0] =
      propertyHolds(m.display, m.window, m.state, m.fullScreen) ? removeState : addState;
  e.xclient.data.l[1] = static_cast<long>(m.fullScreen);
  e.xclient.data.l[3] = fromAnApplication;
  XSendEvent(m.display, DefaultRootWindow(m.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(m.display);
}

}  // namespace kez
