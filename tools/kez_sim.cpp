// kez-sim: plays whole games on the headless platform as fast as the machine
// allows, Player 1 played by the test driver or by the computer players'
// strategy, and prints how the games went with a signature of every play.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "driver/player_driver.h"
#include "driver/screen_rows.h"
#include "driver/turn_checks.h"
#include "flow/program.h"
#include "sim_report.h"

namespace {

using namespace kez;

const char* const usage =
    "usage: kez-sim [--games N] [--seed S] [--player1 computer|driver] [--jobs J]\n"
    "               [--varied] [--no-check] [--progress | --no-progress]\n"
    "\n"
    "Plays N whole games of Kez on the headless platform and prints games, hands\n"
    "and turns per second, turns and reshuffles per hand, wins by seat, the\n"
    "lengths of the hands and a signature of every play of the run.\n"
    "\n"
    "  --games N          games to play (default 100)\n"
    "  --seed S           seed of the run (default 1); the same seed plays the\n"
    "                     same games and prints the same signature\n"
    "  --player1 WHO      computer: Player 1 chooses as the computer players do\n"
    "                     (default); driver: Player 1 plays a random playable card\n"
    "  --jobs J           games played at once on J threads (default: one per\n"
    "                     processor); the figures and the signature do not\n"
    "                     depend on it\n"
    "  --varied           each game with options, pointer and Player 1's habits\n"
    "                     drawn at random (as the soak test plays them)\n"
    "  --no-check         skip the card, hand and score checks after every turn\n"
    "  --progress         show a progress bar on standard error\n"
    "  --no-progress      never show it (by default it shows on a terminal)\n"
    "  --help             this text\n";

struct Settings {
  long games = 100;
  long seed = 1;
  bool computerPlayer1 = true;
  long jobs = std::max(1L, static_cast<long>(std::thread::hardware_concurrency()));
  bool check = true;
  bool varied = false;
  int progress = -1;  // -1: when standard error is a terminal
};

bool parseNumber(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  errno = 0;
  long n = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || n < low || n > high) return false;
  value = n;
  return true;
}

// The options that take a whole number: the field they set and its range.
struct NumberOption {
  const char* name;
  long low;
  long high;
  long Settings::*field;
};

constexpr NumberOption numberOptions[] = {
    {"--games", 1, 100000000, &Settings::games},
    {"--seed", 0, 2147483647, &Settings::seed},
    {"--jobs", 1, 256, &Settings::jobs},
};

const NumberOption* numberOption(const std::string& option) {
  for (const NumberOption& o : numberOptions) {
    if (option == o.name) return &o;
  }
  return nullptr;
}

// Sets an option that takes no value; false when the option is not one.
bool takeFlag(const std::string& option, Settings& s, bool& help) {
  if (option == "--help" || option == "-h") {
    help = true;
  } else if (option == "--varied") {
    s.varied = true;
  } else if (option == "--no-check") {
    s.check = false;
  } else if (option == "--progress" || option == "--no-progress") {
    s.progress = option == "--progress" ? 1 : 0;
  } else {
    return false;
  }
  return true;
}

// The value of a number option (nullptr when it is missing); prints the
// error and returns false when it is missing or out of range.
bool takeNumber(const NumberOption& o, const char* value, Settings& s) {
  if (value != nullptr && parseNumber(value, o.low, o.high, s.*o.field)) return true;
  std::fprintf(stderr, "kez-sim: %s takes a whole number from %ld to %ld\n", o.name, o.low, o.high);
  return false;
}

bool takePlayer1(const char* value, Settings& s) {
  bool known = value != nullptr &&
               (std::strcmp(value, "computer") == 0 || std::strcmp(value, "driver") == 0);
  if (!known) {
    std::fprintf(stderr, "kez-sim: --player1 takes computer or driver\n");
    return false;
  }
  s.computerPlayer1 = std::strcmp(value, "computer") == 0;
  return true;
}

// Takes the option at argv[i] and, for one that takes a value, the value
// after it (i is left on the value). Prints the error and returns false on
// a bad option or value.
bool takeOption(int argc, char** argv, int& i, Settings& s, bool& help) {
  std::string option = argv[i];
  if (takeFlag(option, s, help)) return true;
  const NumberOption* number = numberOption(option);
  if (number == nullptr && option != "--player1") {
    std::fprintf(stderr, "kez-sim: unknown option '%s' (see kez-sim --help)\n", option.c_str());
    return false;
  }
  const char* value = i + 1 < argc ? argv[++i] : nullptr;
  return number != nullptr ? takeNumber(*number, value, s) : takePlayer1(value, s);
}

// Reads the command line into settings; prints the error and returns false
// on a bad option or value.
bool parseArguments(int argc, char** argv, Settings& s, bool& help) {
  for (int i = 1; i < argc; ++i) {
    if (!takeOption(argc, argv, i, s, help)) return false;
  }
  return true;
}

// The state of one game as the observers follow it.
struct GameWatch {
  sim::RunFigures& figures;
  const GameState& g;
  int turnsThisHand = 0;
  int lastStockCount = 0;
};

void closeTurn(GameWatch& w) {
  const GameState& g = w.g;
  ++w.figures.turns;
  ++w.turnsThisHand;
  if (g.stockCount > w.lastStockCount && w.turnsThisHand > 1) ++w.figures.reshuffles;
  w.lastStockCount = g.stockCount;
  sim::signTurn(w.figures, g);
}

// The player whose turn just closed has laid its last card.
void closeHand(GameWatch& w) {
  ++w.figures.hands;
  ++w.figures.handLengths[w.turnsThisHand / 10 * 10];
  ++w.figures.handWins[w.g.currentPlayer];
  w.turnsThisHand = 0;
}

// The seat with the lowest total; a tie goes to the lower seat.
int gameWinner(const GameState& g) {
  int winner = 1;
  for (int p = 2; p <= 4; ++p) {
    if (g.totalScore[p] < g.totalScore[winner]) winner = p;
  }
  return winner;
}

// The seed of game `index` of the run.
std::uint64_t gameSeed(const Settings& s, long index) {
  return static_cast<std::uint64_t>(s.seed) * 1000003u + static_cast<std::uint64_t>(index);
}

// Player 1's driver for one game: one game a run, so that each game's
// winner is counted.
void attachPlayer1(const Settings& s, std::uint64_t seed, driver::HeadlessGame& game,
                   driver::PlayerDriver& driver) {
  if (s.varied) driver.plan = driver::randomPlan(seed, game.platform);
  driver.plan.seed = seed;
  driver.plan.gamesToPlay = 1;
  driver.plan.computerStrategy = s.computerPlayer1;
  driver::attachDriver(game, driver);
}

// At the closing pause of every turn: the checks, and the figures of the
// turn and, when its player has gone out, of the hand.
void watchTurns(const Settings& s, driver::HeadlessGame& game, GameWatch& watch,
                driver::TurnChecks& checks) {
  game.platform.setPauseObserver([&s, &game, &watch, &checks](HeadlessPlatform& platform, int) {
    if (!driver::rowHolds(platform.presented, 24, "'s turn is complete...")) return;
    if (s.check) driver::checkAtPause(game.g, platform.presented, checks);
    if (watch.turnsThisHand == 0) watch.lastStockCount = game.g.stockCount;
    closeTurn(watch);
    const GameState& g = game.g;
    if ((g.currentPlayer == 1 ? g.handCount1 : g.workCount) == 0) closeHand(watch);
  });
}

// Plays the game from start-up to its end; a game that stops on the way is
// a violation.
void runGame(driver::HeadlessGame& game, long index, sim::RunFigures& figures) {
  HeadlessOutcome run = runHeadless(game.platform, [&game] { programStart(game.g); });
  if (run.end != HeadlessEnd::returned) {
    std::fprintf(stderr, "kez-sim: game %ld stopped: %s\n", index, run.why.c_str());
    ++figures.violations;
  }
}

// Prints each problem of game `index` and counts it as a violation.
void reportProblems(long index, const std::vector<std::string>& problems,
                    sim::RunFigures& figures) {
  for (const std::string& p : problems) {
    std::fprintf(stderr, "kez-sim: game %ld: %s\n", index, p.c_str());
    ++figures.violations;
  }
}

// The figures of a game played to its end: its winner and final totals.
void closeGame(const GameState& g, sim::RunFigures& figures) {
  ++figures.games;
  ++figures.gameWins[gameWinner(g)];
  for (int p = 1; p <= 4; ++p) sim::mixSignature(figures.signature, g.totalScore[p]);
}

void playOneGame(const Settings& s, long index, sim::RunFigures& figures) {
  std::uint64_t seed = gameSeed(s, index);
  driver::HeadlessGame game(seed);
  game.platform.startSecondsSinceMidnight = static_cast<int>(seed % 86400);
  driver::PlayerDriver driver;
  attachPlayer1(s, seed, game, driver);
  GameWatch watch{figures, game.g};
  driver::TurnChecks checks;
  watchTurns(s, game, watch, checks);
  runGame(game, index, figures);
  reportProblems(index, driver.log.problems, figures);
  reportProblems(index, checks.violations, figures);
  closeGame(game.g, figures);
}

void showProgress(long done, long total) {
  int width = 40;
  int filled = static_cast<int>(double(width) * double(done) / double(total));
  std::fprintf(
      stderr, "\r[%s%s] %3ld%%  %ld/%ld games", std::string(std::size_t(filled), '#').c_str(),
      std::string(std::size_t(width - filled), '.').c_str(), done * 100 / total, done, total);
  if (done == total) std::fputc('\n', stderr);
}

// What the threads share: the next game to play, the games done, and the
// signature of each game by its number.
struct RunQueue {
  std::atomic<long> next{0};
  std::atomic<long> done{0};
  std::vector<std::uint64_t> signatures;
};

// One thread's share of the run: games taken from the queue until none is
// left, their figures added into part.
void playShare(const Settings& s, RunQueue& queue, sim::RunFigures& part) {
  for (long i = queue.next++; i < s.games; i = queue.next++) {
    sim::RunFigures one;
    playOneGame(s, i, one);
    queue.signatures[static_cast<std::size_t>(i)] = one.signature;
    sim::addFigures(part, one);
    ++queue.done;
  }
}

// Shows the progress bar until every game is done.
void followProgress(const Settings& s, const RunQueue& queue) {
  long shown = -1;
  while (queue.done < s.games) {
    long now = queue.done;
    if (now != shown) showProgress(now, s.games);
    shown = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  showProgress(s.games, s.games);
}

// The parts' figures added up, with the games' signatures folded in game order.
sim::RunFigures totalOf(const std::vector<sim::RunFigures>& parts,
                        const std::vector<std::uint64_t>& signatures) {
  sim::RunFigures total;
  for (const auto& part : parts) sim::addFigures(total, part);
  for (std::uint64_t signature : signatures) {
    sim::mixSignature(total.signature, static_cast<long>(signature));
  }
  return total;
}

// Plays the games on the given number of threads. Each game runs in a
// GameState of its own; the games' signatures are folded in game order, so
// the result is the same for any number of threads.
sim::RunFigures playAll(const Settings& s, bool progress) {
  RunQueue queue;
  queue.signatures.resize(static_cast<std::size_t>(s.games));
  std::vector<sim::RunFigures> parts(static_cast<std::size_t>(s.jobs));
  std::vector<std::thread> threads;
  for (auto& part : parts) {
    threads.emplace_back(playShare, std::cref(s), std::ref(queue), std::ref(part));
  }
  if (progress) followProgress(s, queue);
  for (auto& t : threads) t.join();
  return totalOf(parts, queue.signatures);
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  bool help = false;
  if (!parseArguments(argc, argv, settings, help)) return 2;
  if (help) {
    std::fputs(usage, stdout);
    return 0;
  }
  bool progress = settings.progress == 1 || (settings.progress == -1 && isatty(STDERR_FILENO));
  auto start = std::chrono::steady_clock::now();
  sim::RunFigures figures = playAll(settings, progress);
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fputs(sim::report(figures, settings.seed,
                         settings.computerPlayer1 ? "computer strategy" : "test driver")
                 .c_str(),
             stdout);
  return figures.violations == 0 ? 0 : 1;
}
