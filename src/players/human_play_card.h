// The playing of a card Player 1 has named.
#pragma once

#include "game_state.h"

namespace kez {

// Checks, confirms and lays the card at chosenIndex of Player 1's hand.
// Returns true when the card was laid (the turn then ends), false when the
// turn goes back to the prompt.
bool humanPlayCard(GameState& g);

}  // namespace kez
