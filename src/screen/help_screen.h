// The help page.
#pragma once

#include "game_state.h"

namespace kez {

// Shows the help page over the screen until a key or click, then gives the
// screen back from the snapshot.
void showHelp(GameState& g, int foreground, int background, int mouseFlag,
              ScreenSnapshot& snapshot);

}  // namespace kez
