// The card glyph: every card on every screen is 9 columns by 5 rows, face up
// or face down; and the two-character count shown beside piles and hands.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game_state.h"

namespace kez {

constexpr int cardWidth = 9;
constexpr int cardHeight = 5;

// The glyph's corners and the light grey its frame stands on.
constexpr int glyphTopLeftCode = 218;
constexpr int glyphBottomLeftCode = 192;
constexpr int glyphBackground = palette::white;

// One piece of a card's lettering: its text and where it starts, counted
// from the card's top-left cell.
struct LetteringPiece {
  int rowOffset = 0;
  int columnOffset = 0;
  std::string_view text;
};

// The lettering of a card: up to three pieces.
struct CardLettering {
  std::array<LetteringPiece, 3> pieces{};
  int count = 0;
};

// What is written on a face-up card of the face (none for another value),
// and on every face-down card.
CardLettering faceLettering(int face);
constexpr LetteringPiece backLettering{2, 3, "Kez"};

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
