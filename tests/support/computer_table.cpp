/*
 * Builds a chosen position for a computer player, runs one turn of it and lets a test search the
 * screens shown at the pauses. setUp writes the cards and draws the table, playTurn plays and
 * checks the card rules, and the recording platform stores a screen as each pause begins. The
 * search functions then read those stored screens, not the current one.
 */
#include "support/computer_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cards/model/piles.h"
#include "cards/model/random.h"
#include "driver/invariants.h"
#include "platform/core/cp437.h"
#include "players/computer_turn.h"
#include "support/whole_table.h"

namespace kez::test {

void RecordingPlatform::pause(int seconds) {
  // Stored before the base class runs the pause, so the list holds what the player sees while
  // waiting.
  pauseScreens.push_back(presented);
  HeadlessPlatform::pause(seconds);
}

void RecordingPlatform::present(const ScreenSnapshot& cells) {
  HeadlessPlatform::present(cells);
  if (onPresent) onPresent(cells);
}

void RecordingPlatform::setPointerShown(bool shown) {
  if (shown) ++pointerShows;
  HeadlessPlatform::setPointerShown(shown);
}

// Each colour takes 25 numbers: 1 to 9 first copies, 10 the single zero, 11 to 19 second copies,
// 20 to 25 the action cards in pairs. A colour 3, face 5 card is 25 * 2 + 5 = 55, and its second
// copy is 65. The copy is ignored for a zero.
CardId cardOf(int color, int face, int copy) {
  if (color == wild) return (face == wildFace ? 100 : 104) + copy;
  int r = 0;
  if (face == 0)
    r = 10;
  else if (face <= 9)
    r = copy == 1 ? face : face + 10;
  else
    r = face + (copy - 1);  // 20/21, 22/23, 24/25
  return 25 * (color - 1) + r;
}

ComputerTable::ComputerTable(std::uint64_t seed) {
  // The state points at this object's own platform, which is why the table cannot be copied.
  g.platform = &platform;
  seedRandom(g, seed);
  g.playerName = "Ann";
  g.pauseSeconds = 1;
  platform.maxVirtualMilliseconds = 10L * 60 * 1000;
}

void ComputerTable::setUp(const Position& p) {
  std::set<CardId> placed;
  for (int player = 1; player <= 4; ++player) {
    g.hands[player].fill(0);
    handCountOf(g, player) = 0;
    for (CardId c : p.hands[player]) {
      addToHand(g, player, c);
      placed.insert(c);
    }
  }
  placed.insert(p.top);
  for (CardId c : p.nextDraws) placed.insert(c);
  std::vector<CardId> rest;
  for (CardId c = 1; c <= deckSize; ++c) {
    if (placed.count(c) == 0) rest.push_back(c);
  }
  std::size_t restInStock = rest.size();
  if (p.stockSize >= 0) {
    // stockSize includes nextDraws: a size of 5 with 2 draws takes 3 other cards. The subtraction
    // is unsigned, so stockSize must not be smaller than the number of draws.
    std::size_t wanted = static_cast<std::size_t>(p.stockSize) - p.nextDraws.size();
    restInStock = std::min(rest.size(), wanted);
  }
  g.stock.fill(0);
  g.stockCount = 0;
  for (std::size_t i = 0; i < restInStock; ++i) g.stock[++g.stockCount] = rest[i];
  for (auto it = p.nextDraws.rbegin(); it != p.nextDraws.rend(); ++it)
    g.stock[++g.stockCount] = *it;
  g.discardPile.fill(0);
  g.discardCount = 0;
  // Cards left over go under the top card, so the whole deck stays in play; p.top is pushed last.
  for (std::size_t i = restInStock; i < rest.size(); ++i) pushDiscard(g, rest[i]);
  pushDiscard(g, p.top);
  g.chosenColor = p.chosenColor;

  drawWholeTable(g);
  EXPECT_EQ(driver::cardInvariantViolations(g), "") << "the position itself";
}

void ComputerTable::playTurn(int player) {
  g.currentPlayer = player;
  playComputerTurn(g);
  EXPECT_EQ(driver::cardInvariantViolations(g), "") << "after the turn of Player " << player;
  EXPECT_EQ(driver::handLimitViolations(g), "") << "after the turn of Player " << player;
}

static std::size_t cellIndex(int row, int column) {
  return static_cast<std::size_t>(((row - 1) * screenColumns + (column - 1)) * 2);
}

int characterOn(const ScreenSnapshot& cells, int row, int column) {
  return cells[cellIndex(row, column)];
}
int attributeOn(const ScreenSnapshot& cells, int row, int column) {
  return cells[cellIndex(row, column) + 1];
}

std::string textAt(const ScreenSnapshot& cells, int row, int column, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length && column + static_cast<int>(i) <= screenColumns; ++i) {
    text += cp437ToUtf8(characterOn(cells, row, column + static_cast<int>(i)));
  }
  return text;
}

const ScreenSnapshot* ComputerTable::pauseShowing(int row, int column,
                                                  const std::string& text) const {
  for (const ScreenSnapshot& s : platform.pauseScreens) {
    // Takes one cell per byte of text, so the text must be plain ASCII. The pointer returned leads
    // into pauseScreens and is good only until another pause adds a screen.
    if (textAt(s, row, column, text.size()) == text) return &s;
  }
  return nullptr;
}

bool ComputerTable::anyPauseShows(int row, int column, const std::string& text) const {
  return pauseShowing(row, column, text) != nullptr;
}

}  // namespace kez::test
