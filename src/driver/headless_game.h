// A game on the headless platform, seeded and ready to run: what the tests,
// kez-sim, kez-shot, the benchmark and the game fuzzer play on.
#pragma once

#include <cstdint>

#include "game_state.h"
#include "platform/headless/headless_platform.h"

namespace kez::driver {

struct HeadlessGame {
  HeadlessPlatform platform;
  GameState g;

  explicit HeadlessGame(std::uint64_t seed = 1);
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;
};

}  // namespace kez::driver
