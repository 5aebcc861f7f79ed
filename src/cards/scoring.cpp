#include "cards/scoring.h"

#include <algorithm>
#include <string>

#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "mouse/mouse.h"
#include "screen/boss_screen.h"
#include "screen/card_glyph.h"
#include "screen/console.h"

namespace kez {

// Cards are laid 4 columns apart, which fits 18 in a row (the 18th at
// columns 70 to 78). A longer hand, which only a computer player can hold, is
// laid closer: 3 columns apart while that fits, else spread evenly so that
// the last card ends at column 80 at the latest.
constexpr int handSpacing = 4;
constexpr int firstCardColumn = 2;
constexpr int lastCardColumnLimit = screenColumns - cardWidth + 1;

int cardPoints(int face) {
  if (face >= 0 && face <= 9) return face;
  // Draw Two, Reverse and Skip, with the odd codes 21, 23 and 25 of their
  // second copies.
  if (face >= drawTwoFace && face <= skipFace + 1) return 20;
  if (face == wildFace || face == wildDrawFourFace) return 50;
  return 0;
}

// The left column of card k (1 to count) of a hand on the end-of-hand display.
static int handCardColumn(int k, int count) {
  if (count <= 1) return firstCardColumn;
  int span = lastCardColumnLimit - firstCardColumn;
  int spacing = std::min(handSpacing, span / (count - 1));
  if (spacing >= 3) return firstCardColumn + (k - 1) * spacing;
  return firstCardColumn + ((k - 1) * span + (count - 1) / 2) / (count - 1);
}

static std::string nameOfPlayer(const GameState& g, int player) {
  if (player == 1) return g.playerName;
  return "Player " + std::to_string(player);
}

// Draws the cards left in one player's hand from row, with their points
// below, and charges the points to the player.
static void showRemainingCards(GameState& g, int player, int row) {
  int count = handCountOf(g, player);
  writeAt(g, row, 2,
          nameOfPlayer(g, player) + " has " + std::to_string(count) + " card(s) remaining.");
  for (int k = 1; k <= count; ++k) {
    decodeCard(g, g.hands[player][k]);
    int column = handCardColumn(k, count);
    g.cardRow = row + 1;
    g.cardColumn = column;
    drawCardFace(g);
    int points = cardPoints(g.decodedFace);
    setColor(g, palette::lightCyan, palette::blue);
    writeAt(g, row + 6, column + 1, formatCount(points));
    setNormalColor(g);
    g.lastHandScore[player] += points;
  }
  writeAt(g, row, 50, "Score =");
  setColor(g, palette::lightCyan, palette::blue);
  write(g, " " + std::to_string(g.lastHandScore[player]) + " ");
  setNormalColor(g);
}

void scoreHand(GameState& g) {
  if (g.mouseActive == yes) hidePointer(g);
  for (int p = 1; p <= 4; ++p) g.lastHandScore[p] = 0;
  setNormalColor(g);
  clearScreen(g);
  int winner = g.currentPlayer;
  std::string winnerName = winner == 1 ? g.playerName : g.activePlayerName;
  writeAt(g, 1, 2, winnerName + " is out of cards and has won this hand.");
  int savedHandLabel = g.handLabel;
  g.handLabel = no;
  int row = 3;
  for (int p = 1; p <= 4; ++p) {
    if (p == winner) continue;
    showRemainingCards(g, p, row);
    row += 8;
  }
  g.handLabel = savedHandLabel;
  setColor(g, palette::lightMagenta, palette::blue);
  writeAt(g, 1, 59, "[ Strike any key... ]");
  setNormalColor(g);
  waitForKeyOrClick(g, g.bossSnapshot);
}

}  // namespace kez
