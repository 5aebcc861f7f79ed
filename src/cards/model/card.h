// What a card is: its colour, text colour and face, computed from its CardId.
#pragma once

#include "game_state.h"

namespace kez {

struct DecodedCard {
  int color = 0;
  int textColor = 0;
  int face = noFace;
};

// Colour, text colour and face of a card without touching the game state;
// for 0 or any other value outside 1 to 108 the colour and text colour are 0
// and the face is -1.
DecodedCard cardFacts(CardId card);

// Decodes a card into decodedCard, decodedColor, decodedTextColor and
// decodedFace. A value outside 1 to 108 (0 above all) sets the face to -1 and
// keeps the colour and text colour of the previous decoding.
DecodedCard decodeCard(GameState& g, CardId card);

// The text attribute colour of a CardColor 1 to 4 (11, 10, 4, 14), 0 for wild.
int colorTextAttribute(int color);

// "Blue", "Green", "Red" or "Yellow" for 1 to 4; "" otherwise.
const char* colorWord(int color);

}  // namespace kez
