// The boss screen, and the key wait shared by the full screens that lay
// themselves over the table.
#pragma once

#include "game_state.h"

namespace kez {

// Shows the fake system prompt until a key or click, then gives back the
// screen it covered from the snapshot.
void showBossScreen(GameState& g, int foreground, int background, ScreenSnapshot& snapshot);

// Waits for a key or a completed click; X opens the boss screen (with the
// given snapshot) and the wait goes on. The key or click is used up.
void waitForKeyOrClick(GameState& g, ScreenSnapshot& bossScreenSnapshot);

}  // namespace kez
