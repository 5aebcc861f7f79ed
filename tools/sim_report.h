// What the simulator gathers while games run, and how it prints it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "game_state.h"

namespace kez::sim {

constexpr std::uint64_t emptySignature = 14695981039346656037ull;

struct RunFigures {
  long games = 0;
  long hands = 0;
  long turns = 0;
  long reshuffles = 0;
  long violations = 0;
  std::array<long, 5> gameWins{};  // by seat 1 to 4
  std::array<long, 5> handWins{};
  std::map<int, long> handLengths;  // turns in a hand, in buckets of ten
  std::uint64_t signature = emptySignature;
  double seconds = 0;
};

// Folds one number into a signature (FNV-1a over its bytes).
void mixSignature(std::uint64_t& signature, long value);

// Adds the figures of part (games played on their own) into total; the
// signatures are left for the caller to fold in game order.
void addFigures(RunFigures& total, const RunFigures& part);

// What a game's state shows at the close of a turn, folded into the
// signature: whose turn, the top of the discard pile, the colour and
// direction, every count.
void signTurn(RunFigures& figures, const GameState& g);

std::string report(const RunFigures& figures, long seed, const std::string& player1);

}  // namespace kez::sim
