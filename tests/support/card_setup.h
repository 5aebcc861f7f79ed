// Setting up hands, piles and stacked stocks for tests.
#pragma once

#include <vector>

#include "game_state.h"

namespace kez::test {

// Puts the cards into hand row 0 to 4 in this order and sets its count.
void setHand(GameState& g, int row, const std::vector<CardId>& cards);

// Puts the cards on the discard pile, the last one on top.
void setDiscardPile(GameState& g, const std::vector<CardId>& cards);

// Fills the stock with the given cards on top (the first one is the next
// card drawn) and, under them, every other card that is neither in hand rows
// 1 to 4 nor on the discard pile, in ascending order. With onlyTop the stock
// holds the given cards only.
void stackStock(GameState& g, const std::vector<CardId>& topFirst, bool onlyTop = false);

// The cards of a hand row, slots 1 to its count.
std::vector<CardId> handCards(const GameState& g, int row);

}  // namespace kez::test
