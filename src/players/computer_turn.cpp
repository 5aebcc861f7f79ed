#include "players/computer_turn.h"

#include <string>
#include <string_view>

#include "cards/drawing.h"
#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "cards/model/sorting.h"
#include "cards/penalty_draw.h"
#include "cards/rules.h"
#include "mouse/mouse.h"
#include "players/computer_strategy.h"
#include "players/spinner.h"
#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/hands_view.h"
#include "screen/status.h"
#include "screen/table.h"
#include "screen/table_layout.h"

namespace kez {

namespace {

// A message of the turn: the player's name and the text at (row, 3).
void announce(GameState& g, int row, std::string_view text) {
  setNormalColor(g);
  writeAt(g, row, 3, g.activePlayerName);
  write(g, text);
}

// The player's card count follows the work row, so its area shows the cards
// really held (a rebuild of the stock during a draw has already stored it).
void showWorkCount(GameState& g) {
  handCountOf(g, g.currentPlayer) = g.workCount;
  drawPlayerArea(g);
}

// The marker, the status and the hands; the player's hand moves into the
// work row for the turn.
void openTurn(GameState& g) {
  g.redrawHumanHand = no;
  hidePointer(g);
  CellPlace marker = computerArea(g.currentPlayer).marker;
  setColor(g, blinking(palette::lightRed), palette::blue);
  writeAt(g, marker.row, marker.column, cp437(turnMarkerCode));
  setNormalColor(g);
  drawStatus(g);
  sortAndShowHands(g);
  drawPlayerArea(g);
  g.hands[0] = g.hands[g.currentPlayer];
  g.workCount = handCountOf(g, g.currentPlayer);
  g.activePlayerName = "Player " + std::to_string(g.currentPlayer);
}

// Calls Player 1 for a single card held without the Kez declaration; a
// declared single card is judged without a word.
void judgeHumanKez(GameState& g) {
  if (g.handCount1 != 1 || g.humanKezJudged != no) return;
  if (g.kezDeclared != no) {
    g.humanKezJudged = yes;
    return;
  }
  clearMessageArea(g);
  announce(g, 20, " calls " + g.playerName + " for failure to declare Kez...");
  pause(g, g.pauseSeconds);
  g.humanKezJudged = yes;
  int caller = g.currentPlayer;
  g.currentPlayer = 1;
  g.redrawHumanHand = yes;
  penaltyDraw(g);
  g.currentPlayer = caller;
  g.redrawHumanHand = no;
}

// The cards a Draw Two or Wild Draw Four gives: one per step while the hand
// holds fewer than 18, every step shown.
void forcedDraw(GameState& g, int cards) {
  std::string of = cards == 2 ? "two" : "four";
  clearMessageRow(g, 20);
  announce(g, 20, " will draw " + of + " cards...");
  spinnerSteps(g, spinnerWaitSteps);
  for (int k = 1; k <= cards; ++k) {
    if (belowDrawLimit(g.workCount)) {
      drawCard(g);
      handCountOf(g, g.currentPlayer) = g.workCount;
    }
    spinnerStep(g);
    drawPlayerArea(g);
    setNormalColor(g);
    writeAt(g, 22, 3, "Current draw card is " + std::to_string(k) + " of " + std::to_string(cards));
    showDrawnCardBack(g);
    spinnerSteps(g, spinnerWaitSteps);
  }
}

// Serves the Skip, Draw Two or Wild Draw Four left by the previous player.
// Returns false when none was pending and the turn is a normal one.
bool serveLeftEffect(GameState& g) {
  if (g.pendingSkip == no && g.pendingDrawTwo == no && g.pendingDrawFour == no) return false;
  clearMessageArea(g);
  if (g.pendingSkip != no) {
    g.pendingSkip = no;
    announce(g, 20, " SKIPs this turn...");
  } else if (g.pendingDrawTwo != no) {
    g.pendingDrawTwo = no;
    forcedDraw(g, 2);
  } else {
    g.pendingDrawFour = no;
    forcedDraw(g, 4);
  }
  return true;
}

// Lays the card at chosenIndex, naming a colour for a wild card.
void playChosenCard(GameState& g) {
  CardId card = g.hands[0][g.chosenIndex];
  int face = cardFacts(card).face;
  if (face == wildFace || face == wildDrawFourFace) {
    chooseComputerColor(g);
    g.chosenColor = g.bestColor;
  } else {
    g.chosenColor = 0;
  }
  decodeCard(g, card);
  g.cardRow = messageCardPlace.row;
  g.cardColumn = messageCardPlace.column;
  g.handLabel = no;
  drawCardFace(g);
  recordPlayEffects(g, face);
  if (g.workCount == 2) g.kezDeclared = yes;
  clearMessageRow(g, 22);
  announce(g, 22, " played this card  --->");
  pushDiscard(g, card);
  drawStatus(g);
  removeFromHand(g, 0, g.chosenIndex);
  sortWorkRow(g);
  showWorkCount(g);
  if (g.beepOnPlay != no) beep(g);
  spinnerStep(g);
  if (g.reversePlayed != no) applyReverse(g);
  if (g.chosenColor != 0) {
    spinnerStep(g);
    announceNewColor(g);
  }
}

// The one card drawn when nothing can be laid; it is not shown face up.
void singleDraw(GameState& g) {
  clearMessageRow(g, 22);
  announce(g, 22, " cannot play and will draw a card...");
  spinnerSteps(g, spinnerWaitSteps);
  drawCard(g);
  spinnerStep(g);
  handCountOf(g, g.currentPlayer) = g.workCount;
  showDrawnCardBack(g);
  drawPlayerArea(g);
  spinnerSteps(g, spinnerWaitSteps);
  pause(g, 1);
}

// A turn with nothing pending: choose, draw once if nothing fits, then lay
// a card or pass. A full hand row passes without drawing.
void playNormalTurn(GameState& g) {
  clearTurnFlags(g);
  int drewThisTurn = no;
  for (;;) {
    clearMessageArea(g);
    announce(g, 20, " is playing - just a moment...");
    spinnerStep(g);
    drawStatus(g);
    sortWorkRow(g);
    drawPlayerArea(g);
    spinnerStep(g);
    computeColorInForce(g);
    chooseComputerColor(g);
    chooseComputerCard(g);
    if (g.chosenIndex != 0) {
      playChosenCard(g);
      return;
    }
    if (drewThisTurn != no || g.workCount >= handCapacity) break;
    drewThisTurn = yes;
    singleDraw(g);
  }
  announce(g, 22, " cannot play and passes this turn...");
}

// Every turn ends here: the declaration, the spinner and the marker erased,
// and the work row back in the player's hand row.
void closeTurn(GameState& g) {
  if (g.workCount == 1 && g.kezDeclared != no) {
    setColor(g, blinking(palette::white), palette::blue);
    writeAt(g, 21, 3, g.activePlayerName + " declares Kez...");
    setNormalColor(g);
  }
  setColor(g, palette::blue, palette::blue);
  writeAt(g, spinnerPlace.row, spinnerPlace.column, blanks(g, spinnerWidth));
  g.spinnerPhase = 0;
  announce(g, 24, "'s turn is complete...");
  pause(g, g.pauseSeconds);
  g.hands[g.currentPlayer] = g.hands[0];
  handCountOf(g, g.currentPlayer) = g.workCount;
  sortAndShowHands(g);
  drawPlayerArea(g);
  CellPlace marker = computerArea(g.currentPlayer).marker;
  setColor(g, palette::blue, palette::blue);
  writeAt(g, marker.row, marker.column, " ");
  setNormalColor(g);
}

}  // namespace

// One whole turn of Player 2, 3 or 4: the call on Player 1, then the effect
// left by the previous player or a normal turn, then the close.
void playComputerTurn(GameState& g) {
  if (g.currentPlayer < 2 || g.currentPlayer > 4) return;
  openTurn(g);
  judgeHumanKez(g);
  if (!serveLeftEffect(g)) playNormalTurn(g);
  closeTurn(g);
}

}  // namespace kez
