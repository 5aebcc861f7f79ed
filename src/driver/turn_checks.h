// Checks run after every turn of a whole game: at the closing pause of each
// turn ("...'s turn is complete..." on row 24), the card invariant, the hand
// limits and the score table's sums.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "driver/headless_game.h"

namespace kez::driver {

struct TurnChecks {
  int turns = 0;
  std::vector<std::string> violations;
};

// Runs the checks when the presented screen shows a turn's closing pause.
void checkAtPause(const GameState& g, const ScreenSnapshot& presented, TurnChecks& checks);

// Installs checkAtPause as the pause observer, followed by an optional one
// of the test's own.
void attachTurnChecks(HeadlessGame& game, TurnChecks& checks,
                      std::function<void(HeadlessPlatform&, int)> alsoAtPause = {});

}  // namespace kez::driver
