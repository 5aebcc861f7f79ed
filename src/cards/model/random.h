// The game's random generator: uniform numbers in [0, 1), seeded once.
#pragma once

#include <cstdint>

#include "game_state.h"

namespace kez {

void seedRandom(GameState& g, std::uint64_t seed);

// The next uniform number in [0, 1).
double nextRandom(GameState& g);

}  // namespace kez
