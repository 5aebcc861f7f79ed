#include "cards/model/card.h"

#include <array>

#include "platform/cells.h"

namespace kez {

static constexpr int textColorOf(int color) {
  // clang-format off
  switch (color) {
    case blue:   return palette::lightCyan;
    case green:  return palette::lightGreen;
    case red:    return palette::red;
    case yellow: return palette::yellow;
    default:     return 0;
  }
  // clang-format on
}

int colorTextAttribute(int color) { return textColorOf(color); }

const char* colorWord(int color) {
  // clang-format off
  switch (color) {
    case blue:   return "Blue";
    case green:  return "Green";
    case red:    return "Red";
    case yellow: return "Yellow";
    default:     return "";
  }
  // clang-format on
}

// The face of the card at position r (1 to 25) within its colour: 1 to 9,
// then 0, then the second 1 to 9, then two each of Draw Two, Reverse, Skip.
static constexpr int colouredFace(int r) {
  if (r >= 10 && r <= 19) return r - 10;
  if (r == 21 || r == 23 || r == 25) return r - 1;
  return r;
}

// Cards 1 to 25 are Blue, 26 to 50 Green, 51 to 75 Red, 76 to 100 Yellow;
// 101 to 104 are Wild and 105 to 108 Wild Draw Four.
static constexpr DecodedCard factsOf(CardId card) {
  DecodedCard facts;
  if (card > 100) {
    facts.color = wild;
    facts.face = card <= 104 ? wildFace : wildDrawFourFace;
    return facts;
  }
  facts.color = (card - 1) / 25 + 1;
  facts.textColor = textColorOf(facts.color);
  facts.face = colouredFace(card - 25 * (facts.color - 1));
  return facts;
}

// The facts of every card, worked out when the program is built; slot 0 is
// no card.
static constexpr std::array<DecodedCard, deckSize + 1> everyCardsFacts = [] {
  std::array<DecodedCard, deckSize + 1> table{};
  for (CardId card = 1; card <= deckSize; ++card) {
    table[static_cast<std::size_t>(card)] = factsOf(card);
  }
  return table;
}();

DecodedCard cardFacts(CardId card) {
  if (card < 1 || card > deckSize) return {};
  return everyCardsFacts[static_cast<std::size_t>(card)];
}

DecodedCard decodeCard(GameState& g, CardId card) {
  DecodedCard facts = cardFacts(card);
  g.decodedCard = card;
  g.decodedFace = facts.face;
  if (card >= 1 && card <= deckSize) {
    g.decodedColor = facts.color;
    g.decodedTextColor = facts.textColor;
  }
  return {g.decodedColor, g.decodedTextColor, g.decodedFace};
}

}  // namespace kez
