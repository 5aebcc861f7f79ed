// What the simulator gathers while games run, and how it prints it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "game_state.h"

namespace kez::sim {

struct RunFigures {
  long games = 0;
  long hands = 0;
  long turns = 0;
  long reshuffles = 0;
  long violations = 0;
  std::array<long, 5> gameWins{};  // by seat 1 to 4
  std::array<long, 5> handWins{};
  std::map<int, long> handLengths;  // turns in a hand, in buckets of ten
  std::uint64_t signature = 14695981039346656037ull;
  double seconds = 0;
};

// Folds one number into the run's signature (FNV-1a over its bytes).
void mixSignature(RunFigures& figures, long value);

// What a game's state shows at the close of a turn, folded into the
// signature: whose turn, the top of the discard pile, the colour and
// direction, every count.
void signTurn(RunFigures& figures, const GameState& g);

std::string report(const RunFigures& figures, long seed, const std::string& player1);

}  // namespace kez::sim
