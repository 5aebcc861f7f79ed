// The help page.
#pragma once

#include "game_state.h"

namespace kez {

// The page's frame: the upright that splits its top part into two boxes,
// and the divider below them.
constexpr int helpUprightColumn = 40;
constexpr int helpDividerRow = 8;

// Shows the help page over the screen until a key or click, then gives the
// screen back from the snapshot.
void showHelp(GameState& g, int foreground, int background, int mouseFlag,
              ScreenSnapshot& snapshot);

}  // namespace kez
