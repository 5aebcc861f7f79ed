/*
 * Watches a running game through the platform's pause observer and records broken card, hand and
 * score rules. Each recognised turn end raises the turn count, which labels the report, so one
 * turn adds at most one entry however many problems it has.
 */
#include "driver/turn_checks.h"

#include "driver/invariants.h"
#include "driver/screen_rows.h"

namespace kez::driver {

static std::string scoreViolations(const GameState& g) {
  std::string problems;
  for (int p = 1; p <= 4; ++p) {
    // With 120 forward and 35 for the last hand, the total must be 155.
    if (g.totalScore[p] != g.scoreForward[p] + g.lastHandScore[p]) {
      problems += "player " + std::to_string(p) + "'s total is not forward + last hand; ";
    }
    if (g.lastHandScore[p] < 0 || g.totalScore[p] < 0) problems += "a negative score; ";
  }
  return problems;
}

void checkAtPause(const GameState& g, const ScreenSnapshot& presented, TurnChecks& checks) {
  if (!rowHolds(presented, 24, "'s turn is complete...")) return;
  ++checks.turns;
  int workRowFor = g.currentPlayer == 1 ? 0 : g.currentPlayer;
  std::string problems =
      cardInvariantViolations(g, workRowFor) + handLimitViolations(g) + scoreViolations(g);
  if (!problems.empty()) {
    checks.violations.push_back("turn " + std::to_string(checks.turns) + " of player " +
                                std::to_string(g.currentPlayer) + ": " + problems);
  }
}

void attachTurnChecks(HeadlessGame& game, TurnChecks& checks,
                      std::function<void(HeadlessPlatform&, int)> alsoAtPause) {
  // The observer holds game and checks by reference, so both must outlive its use; alsoAtPause is
  // copied in.
  game.platform.setPauseObserver(
      [&game, &checks, alsoAtPause](HeadlessPlatform& platform, int seconds) {
        checkAtPause(game.g, platform.presented, checks);
        if (alsoAtPause) alsoAtPause(platform, seconds);
      });
}

}  // namespace kez::driver
