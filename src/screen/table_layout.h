// Where the table's areas stand: the one set of places that the routines
// drawing the table and the one reading it back (screen_reading.h) share.
// Rows and columns count from 1.
#pragma once

#include <array>
#include <string_view>

namespace kez {

struct CellPlace {
  int row;
  int column;
};

// A computer player's area: the face-down card standing for the hand, the
// count above it and the blinking marker below it while the player's turn
// lasts.
struct ComputerArea {
  CellPlace card;
  CellPlace count;
  CellPlace marker;
};

constexpr int firstComputerPlayer = 2;
constexpr int lastComputerPlayer = 4;

// Player 2 sits left, Player 3 at the top and Player 4 right.
constexpr ComputerArea computerArea(int player) {
  switch (player) {
    case 2:
      return {{6, 2}, {5, 6}, {11, 6}};
    case 3:
      return {{2, 36}, {1, 40}, {7, 40}};
    default:
      return {{6, 71}, {5, 75}, {11, 75}};
  }
}

// The turn marker, CP437 207.
constexpr int turnMarkerCode = 207;

// The words of the labels under and beside the piles.
constexpr std::string_view stockWord = "Deck";
constexpr std::string_view discardWord = "Discard";
constexpr std::string_view directionWords = "Direction is";
constexpr std::string_view colorWords = "Current color is";

// The piles, their labels and counts; an empty stock's count stands one
// column further left.
constexpr CellPlace stockCard{8, 31};
constexpr CellPlace stockLabel{9, 26};
constexpr CellPlace stockCount{10, 27};
constexpr CellPlace emptyStockCount{10, 26};
constexpr CellPlace discardCard{8, 41};
constexpr CellPlace discardLabel{9, 51};
constexpr CellPlace discardCount{10, 54};

// The direction of play and the colour in force, each a label over a value.
constexpr CellPlace directionLabel{11, 18};
constexpr CellPlace directionValue{12, 25};
constexpr int directionWidth = 5;
constexpr CellPlace colorLabel{11, 51};
constexpr CellPlace colorValue{12, 51};
constexpr int colorWidth = 10;

// Player 1's hand: card k (from 1) at (humanHandRow, humanCardColumn(k)),
// its two-character position label on the row above, one column in; each
// card covers all but the first humanCardSpacing columns of the one before.
constexpr int humanHandRow = 14;
constexpr int humanLabelRise = 1;
constexpr int humanLabelInset = 1;
constexpr int humanLabelRow = humanHandRow - humanLabelRise;
constexpr int humanCardSpacing = 4;
constexpr int humanHandLimit = 18;
constexpr int humanCardColumn(int k) { return humanCardSpacing * k - 2; }
constexpr CellPlace humanCount{16, 79};

// The message area inside its frame: messages from column 3 of rows 20 to
// 24, one card's picture (or the colour palette) at the card place, and the
// spinner of a computer turn on row 20.
constexpr int messageFrameRow = 19;
constexpr int messageFirstRow = 20;
constexpr int messageLastRow = 24;
constexpr int messageColumn = 3;
constexpr int messageLastColumn = 70;
constexpr CellPlace messageCardPlace{20, 71};
constexpr CellPlace spinnerPlace{20, 44};

// The spinner's four looks in turn: a line in brackets turning a half
// revolution, from CP437 196 (a horizontal line).
constexpr std::array<std::string_view, 4> spinnerLooks = {"[\xC4]", "[\\]", "[|]", "[/]"};
constexpr int spinnerWidth = 3;

}  // namespace kez
