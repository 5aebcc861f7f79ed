#include "cards/model/sorting.h"

#include <utility>

#include "cards/model/card.h"

namespace kez {

int sortKey(CardId card) {
  DecodedCard facts = cardFacts(card);
  return facts.color * 100 + facts.face;
}

// An exchange sort that, after each out-of-order pair, walks the smaller card
// back down to slot 2; exchanges happen only on a strict inequality, so the
// sort is stable.
void sortWorkRow(GameState& g) {
  HandRow& row = g.hands[0];
  int n = g.workCount;
  if (n > handCapacity) n = handCapacity;
  for (int i = 1; i <= n - 1; ++i) {
    if (sortKey(row[i]) <= sortKey(row[i + 1])) continue;
    std::swap(row[i], row[i + 1]);
    for (int j = i; j >= 2; --j) {
      if (sortKey(row[j]) < sortKey(row[j - 1])) std::swap(row[j - 1], row[j]);
    }
  }
}

}  // namespace kez
