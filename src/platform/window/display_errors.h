// The game's own line, not Xlib's, when the display fails the window: the
// window destroyed by another program (X answers the next request on it
// with an error), or the connection to the display lost (the program
// killed from the display, the server gone). Neither leaves the game a
// window to go on in: it says which in one line on standard error and ends
// at once with status 1, touching the display no more.
#pragma once

namespace kez {

// Takes Xlib's errors before SDL opens the display, so that SDL's own
// handler, which puts the display's modes back, hands them on here.
void endOnDisplayErrors();

// The game closes its window itself: a refused request from here on is
// one of that closing (a window already gone), not a window destroyed from
// outside, and is let pass.
void closingDisplay();

}  // namespace kez
