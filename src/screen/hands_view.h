// The players' areas of the table: the three computer players' face-down
// cards and counts, and Player 1's hand face up.
#pragma once

#include "game_state.h"

namespace kez {

// Redraws the area of currentPlayer: for Players 2 to 4 the card back (or
// blanks) and the count; for Player 1 the card at handPosition, decoded by
// the caller.
void drawPlayerArea(GameState& g);

// Sorts the four hands; with redrawHumanHand set, redraws Player 1's hand.
void sortAndShowHands(GameState& g);

// Blanks rows 13 to 18 in the colours in force, then draws the first count
// cards of the given hand row as Player 1's hand.
void repaintHumanHand(GameState& g, int count, int row);

}  // namespace kez
