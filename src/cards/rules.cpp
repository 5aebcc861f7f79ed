#include "cards/rules.h"

#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "screen/console.h"
#include "screen/status.h"

namespace kez {

void nextPlayer(const int& direction, int& player) {
  if (direction == rightDirection) {
    player = player - 1 < 1 ? 4 : player - 1;
  } else {
    player = player + 1 > 4 ? 1 : player + 1;
  }
}

void computeColorInForce(GameState& g) {
  CardId top = g.discardCount >= 1 ? g.discardPile[g.discardCount] : 0;
  decodeCard(g, top);
  g.currentValue = g.decodedFace;
  g.currentColor = g.chosenColor != 0 ? g.chosenColor : g.decodedColor;
}

bool holdsColor(const GameState& g, int row, int color) {
  if (row < 0 || row > 4) return false;
  int count = handCountOf(g, row);
  for (int i = 1; i <= count && i <= handCapacity; ++i) {
    if (cardFacts(g.hands[row][i]).color == color) return true;
  }
  return false;
}

PlayVerdict judgePlay(const GameState& g, int row, CardId card) {
  DecodedCard facts = cardFacts(card);
  if (facts.face == wildFace) return PlayVerdict::playable;
  if (facts.face == wildDrawFourFace) {
    return holdsColor(g, row, g.currentColor) ? PlayVerdict::refusedHoldsCurrentColor
                                              : PlayVerdict::playable;
  }
  if (facts.color == g.currentColor) return PlayVerdict::playable;
  if (facts.face == g.currentValue) return PlayVerdict::playable;
  return PlayVerdict::refused;
}

void clearTurnFlags(GameState& g) {
  g.kezDeclared = no;
  g.pendingSkip = no;
  g.pendingDrawTwo = no;
  g.pendingDrawFour = no;
  g.reversePlayed = no;
}

void recordPlayEffects(GameState& g, int face) {
  g.pendingDrawTwo = face == drawTwoFace ? yes : no;
  g.reversePlayed = face == reverseFace ? yes : no;
  g.pendingSkip = face == skipFace ? yes : no;
  g.pendingDrawFour = face == wildDrawFourFace ? yes : no;
  if (face != wildFace && face != wildDrawFourFace) g.chosenColor = 0;
}

void applyReverse(GameState& g) {
  if (g.reversePlayed == no) return;
  g.direction = g.direction == leftDirection ? rightDirection : leftDirection;
  drawStatus(g);
  g.reversePlayed = no;
}

void announceNewColor(GameState& g) {
  if (g.chosenColor < blue || g.chosenColor > yellow) return;
  setNormalColor(g);
  writeAt(g, 23, 3, "New color is ");
  setColor(g, colorTextAttribute(g.chosenColor), palette::blue);
  write(g, colorWord(g.chosenColor));
  setNormalColor(g);
}

bool belowDrawLimit(int count) { return count < drawLimit; }

}  // namespace kez
