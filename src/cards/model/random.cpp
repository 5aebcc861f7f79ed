#include "cards/model/random.h"

namespace kez {

void seedRandom(GameState& g, std::uint64_t seed) { g.random.state = seed; }

// SplitMix64: small, fast, and the same sequence on every machine, so a seed
// replays a whole game.
static std::uint64_t nextBits(RandomGenerator& r) {
  std::uint64_t z = (r.state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double nextRandom(GameState& g) {
  // The top 53 bits make a double in [0, 1) with every value equally likely.
  return static_cast<double>(nextBits(g.random) >> 11) * 0x1.0p-53;
}

}  // namespace kez
