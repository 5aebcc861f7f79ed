#include "players/computer_strategy.h"

#include "cards/model/card.h"
#include "cards/model/random.h"
#include "players/spinner.h"

namespace kez {

// Counts the coloured cards of the work row, one spinner step per card, and
// names the most frequent colour (a tie goes to the earlier of Blue, Green,
// Red, Yellow); with no coloured card at all, a colour at random.
void chooseComputerColor(GameState& g) {
  g.colorTally = {};
  for (int i = 1; i <= g.workCount && i <= handCapacity; ++i) {
    int color = cardFacts(g.hands[0][i]).color;
    if (color < blue || color > yellow) continue;
    spinnerStep(g);
    ++g.colorTally[color];
  }
  g.bestColor = blue;
  for (int color = green; color <= yellow; ++color) {
    if (g.colorTally[color] > g.colorTally[g.bestColor]) g.bestColor = color;
  }
  if (g.colorTally[g.bestColor] == 0) g.bestColor = static_cast<int>(4 * nextRandom(g) + 1);
}

static bool matchesColorInForce(const GameState& g, const DecodedCard& card) {
  return card.color == g.currentColor || card.face == g.currentValue;
}

static bool isBestColorMatch(const GameState& g, const DecodedCard& card) {
  return card.color == g.bestColor && matchesColorInForce(g, card);
}

static bool isWildCard(const GameState&, const DecodedCard& card) {
  return card.face == wildFace || card.face == wildDrawFourFace;
}

// One search from the last card of the work row down, one spinner step per
// card examined; the first card that qualifies becomes chosenIndex.
static void searchWorkRow(GameState& g, bool (*qualifies)(const GameState&, const DecodedCard&)) {
  if (g.chosenIndex != 0) return;
  int last = g.workCount < handCapacity ? g.workCount : handCapacity;
  for (int i = last; i >= 1; --i) {
    spinnerStep(g);
    if (qualifies(g, cardFacts(g.hands[0][i]))) {
      g.chosenIndex = i;
      return;
    }
  }
}

void chooseComputerCard(GameState& g) {
  g.chosenIndex = 0;
  searchWorkRow(g, isBestColorMatch);
  searchWorkRow(g, matchesColorInForce);
  searchWorkRow(g, isWildCard);
}

}  // namespace kez
