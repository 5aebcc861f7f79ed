// The table: the three computer players' areas, the deck and the discard
// pile, the direction and the colour in force, Player 1's hand, the help and
// scores buttons and the framed message area.
#pragma once

#include "game_state.h"

namespace kez {

// Clears the screen and draws the fixed parts of the table: button box,
// player labels, pile and status labels and the message frame. No cards and
// no counts.
void drawTable(GameState& g, int foreground, int background);

// Blanks rows 19 to 25 and draws the double-line message frame.
void drawMessageFrame(GameState& g, int foreground, int background);

// Redraws the area of currentPlayer: for Players 2 to 4 the card back (or
// blanks) and the count; for Player 1 the card at handPosition, decoded by
// the caller.
void drawPlayerArea(GameState& g);

// Redraws the discard pile, the stock, their counts, the colour in force and
// the direction.
void drawStatus(GameState& g);

// Sorts the four hands; with redrawHumanHand set, redraws Player 1's hand.
void sortAndShowHands(GameState& g);

// Blanks rows 20 to 24, columns 2 to 79, and leaves white on blue set.
void clearMessageArea(GameState& g);

// Blanks rows 13 to 18 in the colours in force, then draws the first count
// cards of the given hand row as Player 1's hand.
void repaintHumanHand(GameState& g, int count, int row);

}  // namespace kez
