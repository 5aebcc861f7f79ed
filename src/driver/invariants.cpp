#include "driver/invariants.h"

#include <array>
#include <sstream>

#include "cards/piles.h"

namespace kez::test {

namespace {

struct Census {
  std::array<int, deckSize + 1> seen{};
  std::ostringstream problems;

  void count(const char* place, int slot, CardId card) {
    if (card < 1 || card > deckSize) {
      problems << place << " slot " << slot << " holds " << card << "; ";
      return;
    }
    ++seen[static_cast<std::size_t>(card)];
  }
};

bool countInRange(Census& census, const char* what, int count, int limit) {
  if (count >= 0 && count <= limit) return true;
  census.problems << what << " is " << count << "; ";
  return false;
}

}  // namespace

std::string cardInvariantViolations(const GameState& g, int workRowStandsFor) {
  Census census;
  if (countInRange(census, "stockCount", g.stockCount, deckSize)) {
    for (int i = 1; i <= g.stockCount; ++i) census.count("stock", i, g.stock[i]);
  }
  if (countInRange(census, "discardCount", g.discardCount, deckSize)) {
    for (int i = 1; i <= g.discardCount; ++i) census.count("discard pile", i, g.discardPile[i]);
  }
  for (int player = 1; player <= 4; ++player) {
    int row = player == workRowStandsFor ? 0 : player;
    int count = handCountOf(g, row);
    std::string name = "hand " + std::to_string(row);
    if (!countInRange(census, name.c_str(), count, handCapacity)) continue;
    for (int i = 1; i <= count; ++i) census.count(name.c_str(), i, g.hands[row][i]);
  }
  for (int card = 1; card <= deckSize; ++card) {
    int n = census.seen[static_cast<std::size_t>(card)];
    if (n != 1) census.problems << "card " << card << " found " << n << " times; ";
  }
  return census.problems.str();
}

std::string handLimitViolations(const GameState& g) {
  std::ostringstream problems;
  if (g.handCount1 > drawLimit) problems << "Player 1 holds " << g.handCount1 << " cards; ";
  for (int row = 0; row <= 4; ++row) {
    int count = handCountOf(g, row);
    if (count < 0 || count > handCapacity) problems << "row " << row << " holds " << count << " cards; ";
  }
  return problems.str();
}

}  // namespace kez::test
