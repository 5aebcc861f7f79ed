// One whole turn of Player 1, and the playing of a named card.
#pragma once

#include "game_state.h"

namespace kez {

void humanTurn(GameState& g);

// Checks, confirms and lays the card at chosenIndex of Player 1's hand.
// Returns true when the card was laid (the turn then ends), false when the
// turn goes back to the prompt.
bool humanPlayCard(GameState& g);

}  // namespace kez
