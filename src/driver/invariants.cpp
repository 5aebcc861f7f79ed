#include "driver/invariants.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "cards/model/piles.h"

namespace kez::driver {

namespace {

constexpr std::array<std::string_view, 5> handNames = {"hand 0", "hand 1", "hand 2", "hand 3",
                                                       "hand 4"};

// Where each card was found; what is wrong is written out only when
// something is, so a check that passes builds no text.
struct Census {
  std::array<int, deckSize + 1> seen{};
  std::string problems;

  void count(std::string_view place, int slot, CardId card) {
    if (card < 1 || card > deckSize) {
      problems.append(place).append(" slot ").append(std::to_string(slot));
      problems.append(" holds ").append(std::to_string(card)).append("; ");
      return;
    }
    ++seen[static_cast<std::size_t>(card)];
  }
};

bool countInRange(std::string& problems, std::string_view what, int count, int limit) {
  if (count >= 0 && count <= limit) return true;
  problems.append(what).append(" is ").append(std::to_string(count)).append("; ");
  return false;
}

}  // namespace

std::string cardInvariantViolations(const GameState& g, int workRowStandsFor) {
  Census census;
  if (countInRange(census.problems, "stockCount", g.stockCount, deckSize)) {
    for (int i = 1; i <= g.stockCount; ++i) census.count("stock", i, g.stock[i]);
  }
  if (countInRange(census.problems, "discardCount", g.discardCount, deckSize)) {
    for (int i = 1; i <= g.discardCount; ++i) census.count("discard pile", i, g.discardPile[i]);
  }
  for (int player = 1; player <= 4; ++player) {
    int row = player == workRowStandsFor ? 0 : player;
    int count = handCountOf(g, row);
    std::string_view name = handNames[static_cast<std::size_t>(row)];
    if (!countInRange(census.problems, name, count, handCapacity)) continue;
    for (int i = 1; i <= count; ++i) census.count(name, i, g.hands[row][i]);
  }
  for (int card = 1; card <= deckSize; ++card) {
    int n = census.seen[static_cast<std::size_t>(card)];
    if (n != 1) {
      census.problems.append("card ").append(std::to_string(card)).append(" found ");
      census.problems.append(std::to_string(n)).append(" times; ");
    }
  }
  return census.problems;
}

bool handsWithinLimits(const GameState& g) {
  if (g.handCount1 > drawLimit) return false;
  for (int count : {g.workCount, g.handCount1, g.handCount2, g.handCount3, g.handCount4}) {
    if (count < 0 || count > handCapacity) return false;
  }
  return true;
}

std::string handLimitViolations(const GameState& g) {
  std::string problems;
  if (g.handCount1 > drawLimit) {
    problems.append("Player 1 holds ").append(std::to_string(g.handCount1)).append(" cards; ");
  }
  for (int row = 0; row <= 4; ++row) {
    int count = handCountOf(g, row);
    if (count < 0 || count > handCapacity) {
      problems.append("row ").append(std::to_string(row)).append(" holds ");
      problems.append(std::to_string(count)).append(" cards; ");
    }
  }
  return problems;
}

}  // namespace kez::driver
