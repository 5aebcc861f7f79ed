// The card glyph: every card on every screen is 9 columns by 5 rows, face up
// or face down; and the two-character count shown beside piles and hands.
#pragma once

#include <string>

#include "game_state.h"

namespace kez {

constexpr int cardWidth = 9;
constexpr int cardHeight = 5;

// Draws the card decoded last face up with its top-left cell at (cardRow,
// cardColumn). With handLabel set it also writes the position label above the
// card and Player 1's count at (16, 79). Leaves white on blue set.
void drawCardFace(GameState& g);

// Draws a face-down card with its top-left cell at (row, column).
void drawCardBack(GameState& g, int row, int column);

// Blanks the nine columns of the five rows of a card in blue on blue.
void eraseCard(GameState& g, int row, int column);

// The number with one leading blank, of which the last two characters are
// kept: " 7", "12", and "08" for 108.
std::string formatCount(int n);

}  // namespace kez
