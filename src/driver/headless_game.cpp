#include "driver/headless_game.h"

#include "cards/random.h"

namespace kez::test {

HeadlessGame::HeadlessGame(std::uint64_t seed) {
  g.platform = &platform;
  seedRandom(g, seed);
}

}  // namespace kez::test
