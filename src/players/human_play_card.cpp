#include "players/human_play_card.h"

#include <string>

#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "cards/rules.h"
#include "mouse/mouse.h"
#include "players/human_dialogue.h"
#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/hands_view.h"
#include "screen/input.h"
#include "screen/status.h"
#include "screen/table.h"
#include "screen/table_layout.h"

namespace kez {

namespace {

constexpr int fullBlock = 219;

// Draws the card at chosenIndex of Player 1's hand in the card place of the
// message area, row 20, column 71.
void showChosenCard(GameState& g) {
  decodeCard(g, g.hands[1][g.chosenIndex]);
  g.cardRow = messageCardPlace.row;
  g.cardColumn = messageCardPlace.column;
  g.handLabel = no;
  drawCardFace(g);
}

// Repaints Player 1's hand without the chosen card, which so stands lifted
// out of its row.
void liftChosenCard(GameState& g) {
  setColor(g, palette::blue, palette::blue);
  for (int row = humanLabelRow; row < humanHandRow + cardHeight; ++row)
    writeAt(g, row, 2, std::string(77, ' '));
  for (int place = 1; place <= g.handCount1; ++place) {
    if (place == g.chosenIndex) continue;
    decodeCard(g, g.hands[1][place]);
    g.handPosition = place;
    drawPlayerArea(g);
  }
  setNormalColor(g);
}

// Asks whether the chosen card is the one to play; true for yes.
bool confirmChosenCard(GameState& g) {
  hidePointer(g);
  liftChosenCard(g);
  clearMessageRow(g, 22);
  writeAt(g, 22, 3, g.playerName + ", do you want to play this card? (Y/N) -->");
  showChosenCard(g);
  drawYesNoButtons(g);
  return askYesNo(g);
}

// Fills the card place of the message area with blue blocks.
void blankCardPlace(GameState& g) {
  setColor(g, palette::blue, palette::blue);
  for (int row = messageFirstRow; row <= messageLastRow; ++row)
    writeRepeatedAt(g, row, messageCardPlace.column, fullBlock, cardWidth);
  setNormalColor(g);
}

// One colour patch: blocks four columns wide on two rows.
void paintPatch(GameState& g, int color, int row, int column) {
  setColor(g, colorTextAttribute(color), palette::blue);
  writeRepeatedAt(g, row, column, fullBlock, 4);
  writeRepeatedAt(g, row + 1, column, fullBlock, 4);
}

void paintPatches(GameState& g) {
  paintPatch(g, blue, 20, 71);
  paintPatch(g, green, 20, 76);
  paintPatch(g, red, 23, 71);
  paintPatch(g, yellow, 23, 76);
  setNormalColor(g);
}

// The question for a colour on row 22, with the patches and an arrow to them
// when the mouse is in use.
void askForColor(GameState& g) {
  if (g.mouseActive != no) paintPatches(g);
  clearMessageRow(g, 22);
  writeAt(g, 22, 3, g.playerName + ", select new color ");
  moveTo(g, 22, 32);
  writeKeyWords(g, {"Blue, ", "Green, ", "Red, ", "Yellow "});
  if (g.mouseActive != no) writeAt(g, 22, 66, "--->");
  setNormalColor(g);
}

int colorOfAnswer(const std::string& answer) {
  if (answer == "B") return blue;
  if (answer == "G") return green;
  if (answer == "R") return red;
  return yellow;
}

// Asks whether the colour named is right; true for yes.
bool confirmColor(GameState& g) {
  clearMessageRow(g, 22);
  moveTo(g, 22, 3);
  writeInColor(g, palette::white, g.playerName + ", new color will be ");
  writeInColor(g, colorTextAttribute(g.chosenColor), colorWord(g.chosenColor));
  writeInColor(g, palette::white, ", correct? (Y/N) -->");
  drawYesNoButtons(g);
  return askYesNo(g);
}

// Has Player 1 name a colour for a wild card and confirm it; there is no
// way back to the prompt from here.
void chooseColor(GameState& g) {
  for (;;) {
    hidePointer(g);
    g.chosenColor = 0;
    blankCardPlace(g);
    askForColor(g);
    showPointer(g);
    g.chosenColor = colorOfAnswer(awaitAnswer(g, colorContext, {"B", "G", "R", "Y"}));
    hidePointer(g);
    blankCardPlace(g);
    if (confirmColor(g)) return;
    hidePointer(g);
    clearMessageRow(g, 22);
  }
}

// Lays the chosen card on the discard pile with its effects, takes it from
// the hand and shows what happened.
void layChosenCard(GameState& g) {
  hidePointer(g);
  setNormalColor(g);
  CardId card = g.hands[1][g.chosenIndex];
  showChosenCard(g);
  recordPlayEffects(g, cardFacts(card).face);
  clearMessageRow(g, 22);
  writeAt(g, 22, 3, g.playerName + " played this card  --->");
  pushDiscard(g, card);
  drawStatus(g);
  removeFromHand(g, 1, g.chosenIndex);
  sortAndShowHands(g);
  if (g.beepOnPlay != no) beep(g);
  if (g.reversePlayed != no) applyReverse(g);
  if (g.chosenColor != 0) announceNewColor(g);
  setNormalColor(g);
}

}  // namespace

bool humanPlayCard(GameState& g) {
  if (g.chosenIndex < 1 || g.chosenIndex > g.handCount1) {
    refusePlay(g, "Invalid play...");
    return false;
  }
  if (g.verifyPlays != no && !confirmChosenCard(g)) return false;
  hidePointer(g);
  computeColorInForce(g);
  CardId card = g.hands[1][g.chosenIndex];
  PlayVerdict verdict = judgePlay(g, 1, card);
  int face = cardFacts(card).face;
  if (face == wildFace || face == wildDrawFourFace) {
    if (verdict == PlayVerdict::refusedHoldsCurrentColor) {
      refusePlay(g, "Invalid play - you hold card(s) of the current color...");
      return false;
    }
    chooseColor(g);
  } else if (verdict != PlayVerdict::playable) {
    refusePlay(g, "Invalid play...");
    return false;
  }
  layChosenCard(g);
  return true;
}

}  // namespace kez
