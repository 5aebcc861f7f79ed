// The stock, the discard pile and the hand rows, and their elementary
// operations. None of them ever writes past slot 108 of a pile or slot 27 of
// a hand row, whatever the caller asks.
#pragma once

#include "game_state.h"

namespace kez {

// The count of hand row 0 (the work row) to 4. Any other row reads as the
// work row's count.
int& handCountOf(GameState& g, int row);
int handCountOf(const GameState& g, int row);

// Fills stock[1..108] with all 108 cards by the rejection shuffle; the first
// card placed is the bottom, the last the top. Discard pile and hands stay.
void shuffleStock(GameState& g);

// Takes the top card of the stock; 0 when the stock is empty.
CardId takeStockTop(GameState& g);

// The top card of the stock becomes its bottom card.
void moveStockTopToBottom(GameState& g);

// Lays a card on top of the discard pile (ignored when the pile is full).
void pushDiscard(GameState& g, CardId card);

// Appends a card to hand row 0 to 4 (ignored when the row holds 27 cards).
void addToHand(GameState& g, int row, CardId card);

// Takes the card at position 1 to count out of a hand row, closing the gap.
void removeFromHand(GameState& g, int row, int position);

}  // namespace kez
