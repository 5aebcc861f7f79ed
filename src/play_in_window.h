// The program in a window: the window opened, the whole game played in it,
// the window closed.
#pragma once

#include "platform/window/window_platform.h"

namespace kez {

// Returns the program's exit status: 1, after one line on standard error,
// when no window can be opened (no display, for one).
int playInWindow(WindowPlatform& window);

}  // namespace kez
