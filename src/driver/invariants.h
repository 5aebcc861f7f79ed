// Whole-state consistency checks, run after their operations by the tests,
// and after every turn by kez-sim and the game fuzzer.
#pragma once

#include <string>

#include "game_state.h"

namespace kez::driver {

// Every CardId 1 to 108 in exactly one place among stock[1..stockCount],
// discardPile[1..discardCount] and the four hands; counts in range. While a
// computer player's turn is under way, pass that player as workRowStandsFor:
// the work row is then counted in place of its hand row. Returns "" when the
// invariant holds, otherwise what is wrong.
std::string cardInvariantViolations(const GameState& g, int workRowStandsFor = 0);

// Player 1 holds at most 18 cards and every hand at most 27.
std::string handLimitViolations(const GameState& g);

// The same check without the text, for a check made at every present.
bool handsWithinLimits(const GameState& g);

}  // namespace kez::driver
