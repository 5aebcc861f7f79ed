#include "sim_report.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "cards/model/piles.h"

namespace kez::sim {

void mixSignature(std::uint64_t& signature, long value) {
  auto bits = static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) {
    signature ^= (bits >> (8 * i)) & 0xFF;
    signature *= 1099511628211ull;
  }
}

void addFigures(RunFigures& total, const RunFigures& part) {
  total.games += part.games;
  total.hands += part.hands;
  total.turns += part.turns;
  total.reshuffles += part.reshuffles;
  total.violations += part.violations;
  for (int p = 1; p <= 4; ++p) {
    total.gameWins[p] += part.gameWins[p];
    total.handWins[p] += part.handWins[p];
  }
  for (const auto& [bucket, count] : part.handLengths) total.handLengths[bucket] += count;
}

void signTurn(RunFigures& figures, const GameState& g) {
  int player = g.currentPlayer;
  int count = player == 1 ? g.handCount1 : g.workCount;
  mixSignature(figures.signature, player);
  mixSignature(figures.signature, count);
  mixSignature(figures.signature, g.discardCount);
  mixSignature(figures.signature, g.discardCount > 0 ? g.discardPile[g.discardCount] : 0);
  mixSignature(figures.signature, g.chosenColor);
  mixSignature(figures.signature, g.direction);
  mixSignature(figures.signature, g.stockCount);
  for (int p = 1; p <= 4; ++p)
    mixSignature(figures.signature, p == player ? count : handCountOf(g, p));
}

static double per(double a, double b) { return b > 0 ? a / b : 0; }

static std::string line(const char* format, ...) __attribute__((format(printf, 1, 2)));

static std::string line(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return std::string(buffer) + "\n";
}

static std::string winsBySeat(const std::array<long, 5>& wins, long total) {
  std::string text;
  for (int p = 1; p <= 4; ++p) {
    text +=
        line("  Player %d  %8ld  %5.1f%%", p, wins[p], 100.0 * per(double(wins[p]), double(total)));
  }
  return text;
}

static std::string handLengthChart(const RunFigures& f) {
  long most = 1;
  for (const auto& [bucket, count] : f.handLengths) most = std::max(most, count);
  std::string text;
  for (const auto& [bucket, count] : f.handLengths) {
    int bar = static_cast<int>(40.0 * double(count) / double(most) + 0.5);
    text += line("  %3d-%-3d  %8ld  %5.1f%%  %s", bucket, bucket + 9, count,
                 100.0 * per(double(count), double(f.hands)),
                 std::string(std::size_t(bar), '#').c_str());
  }
  return text;
}

std::string report(const RunFigures& f, long seed, const std::string& player1) {
  std::string text;
  text += line("kez-sim: %ld games from seed %ld, Player 1 played by the %s", f.games, seed,
               player1.c_str());
  text += line("time                %10.2f s", f.seconds);
  text += line("games               %10ld  %12.1f per second", f.games,
               per(double(f.games), f.seconds));
  text += line("hands               %10ld  %12.1f per second", f.hands,
               per(double(f.hands), f.seconds));
  text += line("turns               %10ld  %12.1f per second", f.turns,
               per(double(f.turns), f.seconds));
  text += line("turns per hand      %10.2f", per(double(f.turns), double(f.hands)));
  text += line("reshuffles per hand %10.3f", per(double(f.reshuffles), double(f.hands)));
  text += line("violations          %10ld", f.violations);
  text += "games won by seat:\n" + winsBySeat(f.gameWins, f.games);
  text += "hands won by seat:\n" + winsBySeat(f.handWins, f.hands);
  text += "hand lengths in turns:\n" + handLengthChart(f);
  text += line("signature           %016" PRIx64, f.signature);
  return text;
}

}  // namespace kez::sim
