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

#include "flow/program.h"
#include "sim_report.h"
#include "driver/player_driver.h"
#include "driver/screen_rows.h"
#include "driver/turn_checks.h"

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

// Reads the command line into settings; prints the error and returns false
// on a bad option or value.
bool parseArguments(int argc, char** argv, Settings& s, bool& help) {
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (option == "--help" || option == "-h") {
      help = true;
    } else if (option == "--games") {
      if (!value(v) || !parseNumber(v, 1, 100000000, s.games)) {
        std::fprintf(stderr, "kez-sim: --games takes a whole number from 1 to 100000000\n");
        return false;
      }
    } else if (option == "--seed") {
      if (!value(v) || !parseNumber(v, 0, 2147483647, s.seed)) {
        std::fprintf(stderr, "kez-sim: --seed takes a whole number from 0 to 2147483647\n");
        return false;
      }
    } else if (option == "--player1") {
      if (!value(v) || (std::strcmp(v, "computer") != 0 && std::strcmp(v, "driver") != 0)) {
        std::fprintf(stderr, "kez-sim: --player1 takes computer or driver\n");
        return false;
      }
      s.computerPlayer1 = std::strcmp(v, "computer") == 0;
    } else if (option == "--jobs") {
      if (!value(v) || !parseNumber(v, 1, 256, s.jobs)) {
        std::fprintf(stderr, "kez-sim: --jobs takes a whole number from 1 to 256\n");
        return false;
      }
    } else if (option == "--varied") {
      s.varied = true;
    } else if (option == "--no-check") {
      s.check = false;
    } else if (option == "--progress") {
      s.progress = 1;
    } else if (option == "--no-progress") {
      s.progress = 0;
    } else {
      std::fprintf(stderr, "kez-sim: unknown option '%s' (see kez-sim --help)\n", option.c_str());
      return false;
    }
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

void playOneGame(const Settings& s, long index, sim::RunFigures& figures) {
  std::uint64_t seed = static_cast<std::uint64_t>(s.seed) * 1000003u + static_cast<std::uint64_t>(index);
  test::HeadlessGame game(seed);
  game.platform.startSecondsSinceMidnight = static_cast<int>(seed % 86400);
  test::PlayerDriver driver;
  if (s.varied) driver.plan = test::randomPlan(seed, game.platform);
  driver.plan.seed = seed;
  driver.plan.gamesToPlay = 1;  // one game a run, so each game's winner is counted
  driver.plan.computerStrategy = s.computerPlayer1;
  test::attachDriver(game, driver);

  GameWatch watch{figures, game.g};
  test::TurnChecks checks;
  game.platform.setPauseObserver([&](HeadlessPlatform& platform, int) {
    if (test::rowText(platform.presented, 24).find("'s turn is complete...") == std::string::npos) return;
    if (s.check) test::checkAtPause(game.g, platform.presented, checks);
    if (watch.turnsThisHand == 0) watch.lastStockCount = game.g.stockCount;
    closeTurn(watch);
    const GameState& g = game.g;
    if ((g.currentPlayer == 1 ? g.handCount1 : g.workCount) == 0) closeHand(watch);
  });

  try {
    programStart(game.g);
  } catch (const HeadlessScriptEnded& e) {
    std::fprintf(stderr, "kez-sim: game %ld stopped: %s\n", index, e.what());
    ++figures.violations;
  }
  for (const std::string& p : driver.log.problems) {
    std::fprintf(stderr, "kez-sim: game %ld: %s\n", index, p.c_str());
    ++figures.violations;
  }
  for (const std::string& v : checks.violations) {
    std::fprintf(stderr, "kez-sim: game %ld: %s\n", index, v.c_str());
    ++figures.violations;
  }
  ++figures.games;
  ++figures.gameWins[gameWinner(game.g)];
  for (int p = 1; p <= 4; ++p) sim::mixSignature(figures.signature, game.g.totalScore[p]);
}

void showProgress(long done, long total) {
  int width = 40;
  int filled = static_cast<int>(double(width) * double(done) / double(total));
  std::fprintf(stderr, "\r[%s%s] %3ld%%  %ld/%ld games", std::string(std::size_t(filled), '#').c_str(),
               std::string(std::size_t(width - filled), '.').c_str(), done * 100 / total, done, total);
  if (done == total) std::fputc('\n', stderr);
}

// Plays the games on the given number of threads. Each game runs in a
// GameState of its own; the games' signatures are folded in game order, so
// the result is the same for any number of threads.
sim::RunFigures playAll(const Settings& s, bool progress) {
  std::vector<std::uint64_t> signatures(static_cast<std::size_t>(s.games));
  std::vector<sim::RunFigures> parts(static_cast<std::size_t>(s.jobs));
  std::atomic<long> next{0};
  std::atomic<long> done{0};
  auto work = [&](sim::RunFigures& part) {
    for (long i = next++; i < s.games; i = next++) {
      sim::RunFigures one;
      playOneGame(s, i, one);
      signatures[static_cast<std::size_t>(i)] = one.signature;
      sim::addFigures(part, one);
      ++done;
    }
  };
  std::vector<std::thread> threads;
  for (auto& part : parts) threads.emplace_back(work, std::ref(part));
  long shown = -1;
  while (progress && done < s.games) {
    long now = done;
    if (now != shown) showProgress(now, s.games);
    shown = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  for (auto& t : threads) t.join();
  if (progress) showProgress(s.games, s.games);
  sim::RunFigures total;
  for (const auto& part : parts) sim::addFigures(total, part);
  for (std::uint64_t signature : signatures) sim::mixSignature(total.signature, static_cast<long>(signature));
  return total;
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
  std::fputs(sim::report(figures, settings.seed, settings.computerPlayer1 ? "computer strategy" : "test driver").c_str(),
             stdout);
  return figures.violations == 0 ? 0 : 1;
}
