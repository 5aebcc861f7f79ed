// The cut for the first dealer.
#pragma once

#include "game_state.h"

namespace kez {

// Cuts for the first dealer of the run and announces it; sets dealer.
void chooseFirstDealer(GameState& g);

// The cutting passes on the stock as it stands: every player from the first
// tied one on cuts a card, shown face up at the player's place, until one
// highest number card stands alone; that player becomes dealer (no number
// card at all leaves dealer as it was). An emptied stock is shuffled again.
void cutForDealer(GameState& g);

}  // namespace kez
