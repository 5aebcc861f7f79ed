// A game on the headless platform, ready for a test.
#pragma once

#include <cstdint>

#include "game_state.h"
#include "platform/headless/headless_platform.h"

namespace kez::test {

struct HeadlessGame {
  HeadlessPlatform platform;
  GameState g;

  explicit HeadlessGame(std::uint64_t seed = 1);
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;
};

}  // namespace kez::test
