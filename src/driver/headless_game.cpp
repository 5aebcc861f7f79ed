#include "driver/headless_game.h"

#include "cards/model/random.h"

namespace kez::driver {

HeadlessGame::HeadlessGame(std::uint64_t seed) {
  g.platform = &platform;
  seedRandom(g, seed);
}

}  // namespace kez::driver
