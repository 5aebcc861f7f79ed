// The window the screen is shown in: its SDL window and the window's own
// surface, which the rendered picture is copied to, scaled to fit
// (screen_fit.h: a whole number or a sixteenth step, each pixel the PC's
// nearest) and centred with black bars. A frame copies and sends the
// window system only the rectangles it changed.
#pragma once

#include <SDL_video.h>

#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/window/screen_fit.h"
#include "platform/window/window_identity.h"

namespace kez {

struct WindowDisplay {
  SDL_Window* window = nullptr;
  ScreenImage image;  // the frame drawn last, one pixel a pixel of the PC's
  // The window's surface the picture was last drawn on whole, and its size:
  // another one (after a resize) has to be drawn whole again.
  const SDL_Surface* drawnOn = nullptr;
  int drawnWidth = 0;
  int drawnHeight = 0;
  bool systemPointerShown = true;
  SDL_Rect windowed{};  // where the window was before it covered the display (full_screen.h)
  long framesDrawn = 0;
};

// Starts SDL's video, opens the window titled "Kez" at the start scale
// (high-density aware, no smaller than the screen at scale 1) with its
// class and `icon` (window_identity.h), and hides the system's pointer
// over it. On failure returns false with one line in `error` saying why,
// and SDL's video stopped again.
bool openWindowDisplay(WindowDisplay& display, const WindowIcon& icon, std::string& error);

// Draws the damaged cells of a frame (composeFrame's: the pointer
// inverted, the blink applied) and sends the window those rectangles alone;
// the whole window when every cell is damaged, at the first frame and on a
// surface new since the last (after a resize). Gives the rectangles of the
// window's pixels sent; none when nothing changed or nothing can be drawn.
std::vector<PixelRect> drawFrame(WindowDisplay& display, const ScreenSnapshot& frame,
                                 const CellSet& damage);

// Shows the last picture again, drawn whole, as after the window was
// uncovered or resized; black until the first is drawn.
void showPicture(WindowDisplay& display);

// Puts the picture in the middle of the display's usable area (the screen
// the window manager gives), its frame kept inside it, once the window
// manager has framed the window: SDL centres the window before there is a
// frame, which then pushes the picture a title bar's height down. False
// while the frame is not known yet (or there is none: then it is centred
// already), to be tried again at the window's next event.
bool centreOnUsableArea(WindowDisplay& display);

// Makes a window made smaller than the screen at scale 1 that large again,
// where the window manager did not keep to the minimum size it was given
// (or there is none).
void keepMinimumSize(WindowDisplay& display);

// The mouse's last place in SDL's window coordinates, and whether it is
// over the window at all: where it is after a resize that kept the
// window's corner, before the mouse moves again.
bool mouseInWindow(const WindowDisplay& display, int& x, int& y);

// The size of the window's drawing area, its surface, in its own pixels,
// which are finer than SDL's window coordinates on a display of high
// density.
void drawingAreaSize(const WindowDisplay& display, int& width, int& height);

// The screen's cell under a point of the window, in SDL's window
// coordinates; on the bars, a cell beyond that edge.
ScreenCell cellUnderPoint(const WindowDisplay& display, int x, int y);

// The point of the window, in SDL's window coordinates, at the middle of a
// cell of the screen: where the mouse goes to be on that cell.
SDL_Point pointOfCell(const WindowDisplay& display, int row, int column);

// Hides the system's pointer while it is over the screen, shows it over
// the bars.
void pointerOverScreen(WindowDisplay& display, bool over);

// False while the window is minimised or hidden: nothing to draw then.
bool windowShown(const WindowDisplay& display);

// Closes the window and stops SDL's video; safe to call again.
void closeWindowDisplay(WindowDisplay& display);

}  // namespace kez
