#include "cards/card.h"

#include "screen/console.h"

namespace kez {

int colorTextAttribute(int color) {
  switch (color) {
    case blue: return palette::lightCyan;
    case green: return palette::lightGreen;
    case red: return palette::red;
    case yellow: return palette::yellow;
    default: return 0;
  }
}

const char* colorWord(int color) {
  switch (color) {
    case blue: return "Blue";
    case green: return "Green";
    case red: return "Red";
    case yellow: return "Yellow";
    default: return "";
  }
}

// The face of the card at position r (1 to 25) within its colour: 1 to 9,
// then 0, then the second 1 to 9, then two each of Draw Two, Reverse, Skip.
static int colouredFace(int r) {
  if (r >= 10 && r <= 19) return r - 10;
  if (r == 21 || r == 23 || r == 25) return r - 1;
  return r;
}

DecodedCard cardFacts(CardId card) {
  DecodedCard facts;
  if (card < 1 || card > deckSize) return facts;
  if (card > 100) {
    facts.color = wild;
    facts.face = card <= 104 ? wildFace : wildDrawFourFace;
    return facts;
  }
  facts.color = (card - 1) / 25 + 1;
  facts.textColor = colorTextAttribute(facts.color);
  facts.face = colouredFace(card - 25 * (facts.color - 1));
  return facts;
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
