// The question a close request asks while a game is under way, in the
// desktop's own message box over the window, as the page asks with the
// browser's own question before a game under way is left.
#pragma once

#include <SDL_video.h>

namespace kez {

// True when the player chooses to leave; false to play on (the default for
// Enter and Escape, and for the box closed without an answer). True also
// where no box can be shown: with no question to ask, the close request is
// taken as it came. An ending signal meanwhile ends the program (the box is
// taken down; ending_signals.h).
bool playerLeaves(SDL_Window* window);

}  // namespace kez
