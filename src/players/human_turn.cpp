#include "players/human_turn.h"

#include <string>
#include <string_view>

#include "cards/drawing.h"
#include "cards/rules.h"
#include "mouse/mouse.h"
#include "players/human_dialogue.h"
#include "players/human_play_card.h"
#include "screen/console.h"
#include "screen/hands_view.h"
#include "screen/input.h"
#include "screen/status.h"
#include "screen/table.h"

namespace kez {

namespace {

// A card number larger than any hand, so that a long run of digits stays in
// range of an int and is simply refused.
constexpr int numberCeiling = 1000;

// Writes a reply from row 22, column 3 over the empty row.
void writeReply(GameState& g, std::string_view text) {
  setNormalColor(g);
  writeAt(g, 22, 3, text);
}

// Writes a reply and pauses.
void reply(GameState& g, std::string_view text) {
  writeReply(g, text);
  pause(g, g.pauseSeconds);
}

// Writes a reply that starts with Player 1's name, and pauses.
void replyByName(GameState& g, std::string_view text) {
  reply(g, g.playerName + std::string(text));
}

// Draws the cards of a Draw Two or Wild Draw Four for Player 1; each draw
// number gets a card only while the hand is below the draw limit.
void serveForcedDraws(GameState& g, int cards, std::string_view announcement) {
  clearMessageRow(g, 20);
  writeAt(g, 20, 3, g.playerName + std::string(announcement));
  for (int number = 1; number <= cards; ++number) {
    if (!belowDrawLimit(g.handCount1)) continue;
    setNormalColor(g);
    writeAt(g, 21, 3,
            "Current draw card is " + std::to_string(number) + " of " + std::to_string(cards));
    drawCard(g);
  }
}

// Clears the flags of the turn before and finds the colour and face in force.
void startNormalTurn(GameState& g) {
  clearTurnFlags(g);
  g.humanHasDrawn = no;
  g.humanKezJudged = no;
  computeColorInForce(g);
}

// Repaints the table's changing parts and writes the prompt on row 20, its
// command words at columns 46 to 66 where the input reader looks for clicks.
void showPrompt(GameState& g) {
  hidePointer(g);
  clearMessageArea(g);
  drawStatus(g);
  sortAndShowHands(g);
  setNormalColor(g);
  moveTo(g, 20, 3);
  writeInColor(g, palette::white, g.playerName);
  writeInColor(g, palette::white, ", please play a card (");
  writeInColor(g, palette::lightMagenta, "1 - " + std::to_string(g.handCount1));
  writeInColor(g, palette::white, ") or ");
  moveTo(g, 20, 46);
  writeKeyWords(g, {"Draw, ", "Pass, ", "Kez, ", "Quit"});
  setNormalColor(g);
  showPointer(g);
}

bool isDigit(const std::string& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }

// Reads until the input reader returns a command of the turn: D, P, K, Q, a
// digit, or M with the number of a clicked card.
std::string readCommand(GameState& g) {
  for (;;) {
    g.inputContext = commandContext;
    readInput(g);
    g.inputContext = noInputContext;
    const std::string& key = g.lastKey;
    if (key.empty()) continue;  // most polls find no key
    if (key == "D" || key == "P" || key == "K" || key == "Q" || isDigit(key)) return key;
    if (key[0] == 'M') return key;
  }
}

// The card number after the M of a hand click. A missing number (the key M,
// or the Right cursor key) reads as 0; reading stops at the first character
// that is not a digit, and a long number is held at a ceiling that no hand
// reaches, so every text gives a number that the range check can refuse.
int cardNumberOf(std::string_view digits) {
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    if (number >= numberCeiling) return numberCeiling;
  }
  return number;
}

enum class Handled { backToPrompt, endOfTurn };

// D, P and K with their replies.
Handled handleDraw(GameState& g) {
  if (g.humanHasDrawn == no && !belowDrawLimit(g.handCount1)) {
    replyByName(g, ", you cannot draw any more cards and must pass...");
  } else if (g.humanHasDrawn != no) {
    replyByName(g, ", you have already drawn - play or pass...");
  } else {
    drawCard(g);
    g.humanHasDrawn = yes;
  }
  return Handled::backToPrompt;
}

Handled handlePass(GameState& g) {
  if (g.humanHasDrawn == no && belowDrawLimit(g.handCount1)) {
    replyByName(g, ", you must draw at least once before you can pass...");
    return Handled::backToPrompt;
  }
  // Only the end of the turn pauses after a pass.
  writeReply(g, g.playerName + " passes this turn...");
  return Handled::endOfTurn;
}

Handled handleKez(GameState& g) {
  if (g.kezDeclared != no) {
    replyByName(g, ", you have already declared Kez - please play a card...");
  } else if (g.handCount1 != 2) {
    replyByName(g, ", you cannot declare Kez at this time...");
  } else {
    g.kezDeclared = yes;
    reply(g, "Kez will be declared - please play a card...");
  }
  return Handled::backToPrompt;
}

// Hands the card at chosenIndex to the playing of a card.
Handled playChosen(GameState& g, int number) {
  g.chosenIndex = number;
  return humanPlayCard(g) ? Handled::endOfTurn : Handled::backToPrompt;
}

// Reads and handles commands after one prompt, until one of them ends the
// turn or calls for the prompt again. Below ten cards a digit names a card;
// from ten cards on two digits do, the first held in pendingDigit.
Handled awaitCommands(GameState& g) {
  std::string pendingDigit;
  for (;;) {
    std::string command = readCommand(g);
    if (command[0] == 'M') return playChosen(g, cardNumberOf(std::string_view(command).substr(1)));
    hidePointer(g);
    if (command == "D") return handleDraw(g);
    if (command == "P") return handlePass(g);
    if (command == "K") return handleKez(g);
    if (command == "Q") return Handled::endOfTurn;
    int digit = command[0] - '0';
    if (g.handCount1 < 10) {
      if (digit == 0 || digit > g.handCount1) {
        refusePlay(g, "Invalid play...");
        return Handled::backToPrompt;
      }
      return playChosen(g, digit);
    }
    if (pendingDigit.empty()) {
      pendingDigit = command;
      showPointer(g);  // the prompt still stands and the second digit is awaited
      continue;
    }
    return playChosen(g, (pendingDigit[0] - '0') * 10 + digit);
  }
}

// The dialogue of a normal turn: prompt and commands until the turn ends.
void runDialogue(GameState& g) {
  do {
    showPrompt(g);
  } while (awaitCommands(g) == Handled::backToPrompt);
}

// The announcement of a declared Kez, the closing message and its pause.
void endTurn(GameState& g, bool skipped) {
  hidePointer(g);
  if (g.handCount1 == 1 && g.kezDeclared != no && !skipped) {
    setColor(g, blinking(palette::white), palette::blue);
    writeAt(g, 21, 3, g.playerName + " declares Kez...");
  }
  setNormalColor(g);
  writeAt(g, 24, 3, g.playerName + "'s turn is complete...");
  pause(g, g.pauseSeconds);
  g.redrawHumanHand = no;
  if (skipped) g.pendingSkip = no;
}

}  // namespace

void humanTurn(GameState& g) {
  g.redrawHumanHand = yes;
  drawStatus(g);
  bool effectPending = g.pendingSkip != no || g.pendingDrawTwo != no || g.pendingDrawFour != no;
  if (effectPending) clearMessageArea(g);
  bool skipped = false;
  if (g.pendingSkip != no) {
    setNormalColor(g);
    writeAt(g, 20, 3, g.playerName + " SKIPs this turn...");
    skipped = true;
  } else if (g.pendingDrawTwo != no) {
    g.pendingDrawTwo = no;
    serveForcedDraws(g, 2, " will draw two cards...");
  } else if (g.pendingDrawFour != no) {
    g.pendingDrawFour = no;
    serveForcedDraws(g, 4, " will draw four cards...");
  } else {
    startNormalTurn(g);
    runDialogue(g);
  }
  endTurn(g, skipped);
}

}  // namespace kez
