// The window the screen is shown in: its SDL window, renderer and the
// texture the rendered picture is copied to, scaled by whole numbers and
// centred with black bars (screen_fit.h).
#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <string>

#include "platform/window/screen_fit.h"
#include "render/renderer.h"

namespace kez {

struct WindowDisplay {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  ScreenImage image;
  bool fullScreen = false;
  bool systemPointerShown = true;
  long framesDrawn = 0;
};

// Starts SDL's video, opens the window titled "Kez" at the start scale
// (high-density aware, no smaller than the screen at scale 1) and hides
// the system's pointer over it. On failure returns false with one
// line in `error` saying why, and SDL's video stopped again.
bool openWindowDisplay(WindowDisplay& display, std::string& error);

// Draws the cells as the window's new picture.
void drawScreen(WindowDisplay& display, const ScreenSnapshot& cells, bool blinkShown,
                const PointerCell& pointer);

// Shows the last picture again, as after the window was uncovered or
// resized; black until the first is drawn.
void showPicture(WindowDisplay& display);

void toggleFullScreen(WindowDisplay& display);

// Makes a window made smaller than the screen at scale 1 that large again,
// where the window manager did not keep to the minimum size it was given
// (or there is none).
void keepMinimumSize(WindowDisplay& display);

// The mouse's last place in SDL's window coordinates, and whether it is
// over the window at all: where it is after a resize that kept the
// window's corner, before the mouse moves again.
bool mouseInWindow(const WindowDisplay& display, int& x, int& y);

// The screen's cell under a point of the window, in SDL's window
// coordinates; on the bars, a cell beyond that edge.
ScreenCell cellUnderPoint(const WindowDisplay& display, int x, int y);

// Hides the system's pointer while it is over the screen, shows it over
// the bars.
void pointerOverScreen(WindowDisplay& display, bool over);

// False while the window is minimised or hidden: nothing to draw then.
bool windowShown(const WindowDisplay& display);

// Closes the window and stops SDL's video; safe to call again.
void closeWindowDisplay(WindowDisplay& display);

}  // namespace kez
