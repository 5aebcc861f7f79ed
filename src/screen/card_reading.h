// A card read back from the cells of its glyph, face up or face down, for
// the readers of the screen: its colour from the frame, its face from the
// lettering that shows (card_glyph.h's, which the glyph is written from).
#pragma once

#include <string>

#include "platform/cells.h"

namespace kez {

struct CardSight {
  bool seen = false;      // a card's glyph has its top-left corner there
  bool faceDown = false;  // the card's back
  int color = 0;          // a face-up card's CardColor, wild for a black one
  int face = -1;          // its FaceValue; -1 when the part in view fits more than one
};

// Whether a card's glyph has its top-left corner at the cell: the corner
// and the one below the card's bottom-left, both on the glyph's light grey.
bool cardCornerAt(const ScreenSnapshot& cells, int row, int column);

// How many columns of the card at the cell are in view: up to the corner of
// the next card on its row, at most the whole card.
int visibleCardWidth(const ScreenSnapshot& cells, int row, int column);

// Reads the card whose top-left corner is at the cell, of which the first
// `width` columns are in view; not seen when no card is there.
CardSight readCardAt(const ScreenSnapshot& cells, int row, int column, int width);

// The card as it is said: "red Skip", "blue 7", "green Draw Two", "Wild",
// "Wild Draw Four", "face-down card", "red card" or "wild card" when the
// part in view shows too little; "" for none.
std::string cardName(const CardSight& card);

}  // namespace kez
