/*
 * Writes hands, the discard pile and the stock of a GameState directly, so that a test starts from
 * known cards. The piles count from slot 1 and their top is the slot at the count. Set the hands
 * and the discard pile before filling the stock, because the fill leaves out the cards it finds
 * there.
 */
#include "support/card_setup.h"

#include "cards/model/piles.h"

namespace kez::test {

void setHand(GameState& g, int row, const std::vector<CardId>& cards) {
  // Only the count is reset; slots beyond the new count may keep old cards.
  handCountOf(g, row) = 0;
  for (CardId card : cards) addToHand(g, row, card);
}

void setDiscardPile(GameState& g, const std::vector<CardId>& cards) {
  g.discardCount = 0;
  for (CardId card : cards) pushDiscard(g, card);
}

void stackStock(GameState& g, const std::vector<CardId>& topFirst, bool onlyTop) {
  // Indexed by card number, hence one entry more than the deck; the given cards must lie within 1
  // to deckSize.
  std::vector<bool> placed(deckSize + 1, false);
  for (int row = 1; row <= 4; ++row) {
    for (int i = 1; i <= handCountOf(g, row); ++i)
      placed[static_cast<std::size_t>(g.hands[row][i])] = true;
  }
  for (int i = 1; i <= g.discardCount; ++i)
    placed[static_cast<std::size_t>(g.discardPile[i])] = true;
  for (CardId card : topFirst) placed[static_cast<std::size_t>(card)] = true;
  std::vector<CardId> bottomFirst;
  if (!onlyTop) {
    for (CardId card = 1; card <= deckSize; ++card) {
      if (!placed[static_cast<std::size_t>(card)]) bottomFirst.push_back(card);
    }
  }
  // The last slot is the top, so the list goes in backwards: for {24, 55} card 55 is added first
  // and 24 ends on top, drawn first.
  for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) bottomFirst.push_back(*it);
  g.stock.fill(0);
  g.stockCount = static_cast<int>(bottomFirst.size());
  for (std::size_t i = 0; i < bottomFirst.size(); ++i) g.stock[i + 1] = bottomFirst[i];
}

std::vector<CardId> handCards(const GameState& g, int row) {
  int count = handCountOf(g, row);
  return std::vector<CardId>(g.hands[row].begin() + 1, g.hands[row].begin() + 1 + count);
}

}  // namespace kez::test
