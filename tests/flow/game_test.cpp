// Whole games from start-up to the end of the program, played as Player 1
// by the test driver through keys and clicks only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "driver/player_driver.h"
#include "driver/turn_checks.h"
#include "flow/program.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using driver::DriverPlan;
using driver::HeadlessGame;
using driver::PlayerDriver;
using driver::TurnChecks;

// Runs programStart to its return; a run that ends because the driver had no
// answer fails with the screen it stopped at.
void runProgram(HeadlessGame& game, const PlayerDriver& driver) {
  HeadlessOutcome run = runHeadless(game.platform, [&] { programStart(game.g); });
  if (run.end != HeadlessEnd::returned) ADD_FAILURE() << run.why;
  for (const std::string& problem : driver.log.problems) ADD_FAILURE() << problem;
}

// Whether rows 21 to 23, where the scoresheet's announcements stand, hold the text.
bool announced(const ScreenSnapshot& cells, const std::string& text) {
  for (int row = 21; row <= 23; ++row) {
    if (driver::rowText(cells, row).find(text) != std::string::npos) return true;
  }
  return false;
}

// Everything a player meets in a game: draws, passes, a declaration and a
// forgotten one with its penalty, wild colours by key and by click, help,
// scores and the boss screen during a computer turn, the end of a game at a
// small target, "Y" to another, and "Q".
TEST(WholeGame, ScriptedGameFromOptionsToQuit) {
  HeadlessGame game;
  game.platform.startSecondsSinceMidnight = 12 * 3600 + 200;
  game.platform.pointerDriverPresent = true;
  PlayerDriver driver;
  driver.plan.pointsAnswer = "200\r";
  driver.plan.mouseAnswer = "y";
  driver.plan.clickChance = 0.5;
  driver.plan.forgetFirstDeclarations = 1;
  driver.plan.gamesToPlay = 2;
  driver.plan.quitAtFirstPromptOfLastGame = true;
  driver::attachDriver(game, driver);

  // After each of Player 1's turns, press F1, then F2, then X in turn while
  // the next player, a computer, is thinking.
  const std::string overlays[] = {extendedKey(59), extendedKey(60), "x"};
  int overlaysSent = 0;
  int penalties = 0;
  TurnChecks checks;
  driver::attachTurnChecks(game, checks, [&](HeadlessPlatform& platform, int seconds) {
    std::string row20 = driver::rowText(platform.presented, 20);
    if (row20.find(" calls Player 1 for failure to declare Kez...") != std::string::npos)
      ++penalties;
    bool playerOneCloses =
        driver::rowText(platform.presented, 24).find("║ Player 1's turn is complete...") !=
        std::string::npos;
    if (playerOneCloses && overlaysSent < 3 * 4) {
      platform.typeKeyAt(platform.nowMilliseconds + 1000L * seconds + 30,
                         overlays[overlaysSent % 3]);
      ++overlaysSent;
    }
  });
  bool terminatedShown = false;
  game.platform.setPresentObserver([&](const ScreenSnapshot& cells) {
    if (announced(cells, "Game has been terminated by Player 1 - thanks for playing..."))
      terminatedShown = true;
  });

  runProgram(game, driver);

  const driver::DriverLog& log = driver.log;
  EXPECT_EQ(log.gamesCompleted, 1);
  EXPECT_TRUE(log.quit);
  EXPECT_TRUE(terminatedShown);
  EXPECT_EQ(game.g.playerName, "Player 1");
  EXPECT_EQ(game.g.targetPoints, 200);
  EXPECT_GE(log.draws, 1);
  EXPECT_GE(log.passes, 1);
  EXPECT_GE(log.declarations, 1);
  EXPECT_EQ(log.forgottenDeclarations, 1);
  EXPECT_GE(penalties, 1);
  EXPECT_GE(log.coloursByKey, 1);
  EXPECT_GE(log.coloursByClick, 1);
  EXPECT_GE(log.cardsByClick, 1);
  EXPECT_GE(log.helpPagesInComputerTurns, 1);
  EXPECT_GE(log.scoresheetsInComputerTurns, 1);
  EXPECT_GE(log.bossScreensInComputerTurns, 1);
  EXPECT_GT(checks.turns, 20);
  for (const std::string& v : checks.violations) ADD_FAILURE() << v;
}

TEST(WholeGame, ATargetOfZeroEndsTheGameAfterTheFirstHand) {
  HeadlessGame game;
  PlayerDriver driver;
  driver.plan.pointsAnswer = "0\r";
  driver::attachDriver(game, driver);
  int wins = 0;
  game.platform.setPresentObserver([&](const ScreenSnapshot& cells) {
    if (driver::rowText(cells, 22).find("Game has been won by") != std::string::npos &&
        driver::rowText(cells, 24).find("[ Strike any key... ]") != std::string::npos) {
      ++wins;
    }
  });
  runProgram(game, driver);
  EXPECT_EQ(driver.log.gamesCompleted, 1);
  EXPECT_GE(wins, 1);
  EXPECT_EQ(game.g.targetPoints, 0);
  EXPECT_EQ(game.g.gameOver, yes);
}

// A "q" pressed while a computer player thinks is still the last key read when
// its turn ends: the game ends as after Player 1's Quit.
TEST(WholeGame, QDuringAComputerTurnEndsTheGame) {
  HeadlessGame game;
  PlayerDriver driver;
  driver.plan.pauseAnswer = "1";
  driver::attachDriver(game, driver);
  bool flooded = false;
  driver::TurnChecks checks;
  driver::attachTurnChecks(game, checks, [&](HeadlessPlatform& platform, int) {
    bool playerOneCloses =
        driver::rowText(platform.presented, 24).find("║ Player 1's turn is complete...") !=
        std::string::npos;
    if (!playerOneCloses || flooded) return;
    flooded = true;
    for (long t = 1001; t < 1400; ++t) platform.typeKeyAt(platform.nowMilliseconds + t, "q");
  });
  bool terminatedShown = false;
  game.platform.setPresentObserver([&](const ScreenSnapshot& cells) {
    if (announced(cells, "Game has been terminated by Player 1 - thanks for playing..."))
      terminatedShown = true;
  });
  runProgram(game, driver);
  EXPECT_TRUE(flooded);
  EXPECT_TRUE(terminatedShown);
  EXPECT_EQ(driver.log.gamesCompleted, 0);
}

// Many complete games with random options and seeds, checked after every
// turn. KEZ_SOAK_GAMES sets the count; scripts/soak.sh runs the same games
// by the hundred thousand through the simulator.
TEST(WholeGame, SoakOfRandomGames) {
  int games = 40;
  if (const char* n = std::getenv("KEZ_SOAK_GAMES")) games = std::atoi(n);
  long totalTurns = 0;
  for (int i = 0; i < games; ++i) {
    HeadlessGame game(static_cast<std::uint64_t>(i));
    game.platform.startSecondsSinceMidnight = (i * 7919) % 86400;
    PlayerDriver driver;
    driver.plan = driver::randomPlan(static_cast<std::uint64_t>(i), game.platform);
    driver::attachDriver(game, driver);
    TurnChecks checks;
    driver::attachTurnChecks(game, checks);
    runProgram(game, driver);
    EXPECT_EQ(driver.log.gamesCompleted, driver.plan.gamesToPlay) << "game " << i;
    for (const std::string& v : checks.violations) ADD_FAILURE() << "game " << i << ": " << v;
    if (HasFailure()) break;
    totalTurns += checks.turns;
  }
  std::printf("soak: %d games, %ld turns checked\n", games, totalTurns);
}

}  // namespace
}  // namespace kez
