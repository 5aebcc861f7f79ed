// A player for headless games: plays as Player 1 through the input path
// only, for the tests, kez-sim, kez-shot, the benchmark and the fuzzer. It
// runs whenever the game waits for input, reads the screen to see which
// question is open (and the state to judge which cards it may lay), and
// answers with keys or clicks, as a person at the keyboard and mouse would.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "driver/headless_game.h"

namespace kez::driver {

struct DriverPlan {
  // Options screen answers, each typed as it stands ("\r" is Enter).
  std::string name = "\r";
  std::string pauseAnswer = "\r";
  std::string pointsAnswer = "\r";
  std::string verifyAnswer = "\r";
  std::string beepAnswer = "\r";
  std::string mouseAnswer = "y";

  std::uint64_t seed = 1;
  double clickChance = 0.0;                  // how often a click answers instead of a key
  double declareChance = 1.0;                // how often Kez is declared when it is due
  int forgetFirstDeclarations = 0;           // this many due declarations are left out first
  int gamesToPlay = 1;                       // "Y" to another game until this many are complete
  bool quitAtFirstPromptOfLastGame = false;  // "Q" at the first prompt after the last "Y"
  int maxAnswers = 200000;                   // a safety net against a game that never ends
  // Choose cards and colours as the computer players do (their searches and
  // best colour) instead of at random among the playable cards.
  bool computerStrategy = false;
};

// What the driver saw and did, for the tests to check.
struct DriverLog {
  int answers = 0;
  int gamesCompleted = 0;
  int prompts = 0;
  int cardsPlayed = 0;
  int draws = 0;
  int passes = 0;
  int declarations = 0;
  int forgottenDeclarations = 0;
  int coloursByKey = 0;
  int coloursByClick = 0;
  int cardsByClick = 0;
  bool quit = false;
  int helpPagesInComputerTurns = 0;
  int scoresheetsInComputerTurns = 0;
  int bossScreensInComputerTurns = 0;
  std::vector<std::string> problems;  // anything the driver could not make sense of
};

struct PlayerDriver {
  DriverPlan plan;
  DriverLog log;
  std::uint64_t random = 0;
  bool lastGameStarted = false;
};

// A plan with options and habits drawn from the seed: name, pause, target,
// verify, beep, mouse, how often to click and to declare, one or two games.
// Sets whether the platform has a pointer.
DriverPlan randomPlan(std::uint64_t seed, HeadlessPlatform& platform);

// Installs the driver as the idle handler of the game's headless platform.
void attachDriver(HeadlessGame& game, PlayerDriver& driver);

// Answers what the game waits for now, as the handler attachDriver installs
// does. A caller that replaces that handler with its own calls this for the
// waits it leaves to the driver.
void answerAsDriver(HeadlessGame& game, PlayerDriver& driver);

}  // namespace kez::driver
