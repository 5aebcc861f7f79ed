#include "cards/model/sorting.h"

#include <gtest/gtest.h>

#include <vector>

namespace kez {
namespace {

std::vector<CardId> sorted(std::vector<CardId> cards) {
  GameState g;
  g.workCount = static_cast<int>(cards.size());
  g.hands[0].fill(99);  // slots outside the row must stay as they are
  for (std::size_t i = 0; i < cards.size(); ++i) g.hands[0][i + 1] = cards[i];
  sortWorkRow(g);
  EXPECT_EQ(g.hands[0][0], 99);
  if (cards.size() < 27) {
    EXPECT_EQ(g.hands[0][cards.size() + 1], 99);
  }
  return {g.hands[0].begin() + 1, g.hands[0].begin() + 1 + static_cast<long>(cards.size())};
}

TEST(SortKey, ColourTimesHundredPlusFace) {
  EXPECT_EQ(sortKey(10), 100);   // Blue 0
  EXPECT_EQ(sortKey(9), 109);    // Blue 9
  EXPECT_EQ(sortKey(21), 120);   // second Blue Draw Two
  EXPECT_EQ(sortKey(50), 224);   // Green Skip
  EXPECT_EQ(sortKey(101), 526);  // Wild
  EXPECT_EQ(sortKey(108), 527);  // Wild Draw Four
}

struct SortCase {
  const char* name;
  std::vector<CardId> before;
  std::vector<CardId> after;
};

TEST(SortWorkRow, Orders) {
  const SortCase cases[] = {
      {"empty", {}, {}},
      {"one card", {60}, {60}},
      // Red Skip, Blue 7, Wild, Blue Draw Two, Yellow 0.
      {"mixed", {74, 7, 102, 20, 85}, {7, 20, 74, 85, 102}},
      // Two Blue 5s (5 and 15) keep their order, either way round.
      {"equal keys stable", {15, 3, 5}, {3, 15, 5}},
      {"equal keys stable reversed", {5, 3, 15}, {3, 5, 15}},
      // Wild Draw Fours after every Wild, both after every coloured card.
      {"wilds last", {105, 101, 100, 106, 102, 1}, {1, 100, 101, 102, 105, 106}},
      {"reversed run", {25, 24, 23, 22, 21, 20, 9, 8}, {8, 9, 21, 20, 23, 22, 25, 24}},
  };
  for (const SortCase& c : cases) EXPECT_EQ(sorted(c.before), c.after) << c.name;
}

TEST(SortWorkRow, AFullRowOf27CardsEndsAscending) {
  std::vector<CardId> cards;
  for (CardId c = 108; cards.size() < 27; c -= 4) cards.push_back(c);
  std::vector<CardId> result = sorted(cards);
  for (std::size_t i = 1; i < result.size(); ++i) {
    EXPECT_LE(sortKey(result[i - 1]), sortKey(result[i])) << "position " << i;
  }
}

}  // namespace
}  // namespace kez
