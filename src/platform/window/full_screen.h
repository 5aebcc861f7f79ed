// The window's full screen as the window manager has it. A window manager
// may take the window out of full screen, or put it there, itself (its own
// key, its menu, another program), so the state is read from the window
// each time (_NET_WM_STATE on X), never kept. Where no window manager
// keeps it (X without one), full screen is the window covering the whole
// display, and leaving it puts the window back where it was; elsewhere
// SDL's own full screen serves.
#pragma once

#include "platform/window/window_display.h"

namespace kez {

bool inFullScreen(const WindowDisplay& display);

// Full screen on where the window is not in it now, off where it is.
void toggleFullScreen(WindowDisplay& display);

}  // namespace kez
