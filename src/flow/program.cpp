/*
 * Runs the game from the start-up message to the final cleared screen. Start-up seeds the
 * generator, resets the state, takes the options and hands over to the main loop, which goes
 * through turns, hands and games until it returns. Everything passes through the one GameState: a
 * turn reports back through lastKey and the hand counts, the end of a hand through gameOver.
 */
#include "flow/program.h"

#include "cards/model/piles.h"
#include "cards/model/random.h"
#include "cards/rules.h"
#include "cards/scoring.h"
#include "flow/cut.h"
#include "flow/deal.h"
#include "flow/opening_picture.h"
#include "flow/options_screen.h"
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "players/computer_turn.h"
#include "players/human_dialogue.h"
#include "players/human_turn.h"
#include "screen/console.h"
#include "screen/hands_view.h"
#include "screen/input.h"
#include "screen/scoresheet.h"
#include "screen/status.h"
#include "screen/table.h"

namespace kez {

// Every field back to its start value; the platform, the generator and the
// screen stay as they are.
static void setStartValues(GameState& g) {
  // GameState{} would null the platform and undo the seeding programStart has just done, so these
  // three are carried across the reset.
  Platform* platform = g.platform;
  RandomGenerator random = g.random;
  Console console = g.console;
  g = GameState{};
  g.platform = platform;
  g.random = random;
  g.console = console;
}

void programStart(GameState& g) {
  setNormalColor(g);
  clearScreen(g);
  writeAt(g, 1, 1, "Just a moment...");
  presentScreen(g);
  seedRandom(g, static_cast<std::uint64_t>(g.platform->secondsSinceMidnight()));
  setStartValues(g);
  detectMouse(g);
  if (g.mouseActive != no) {
    showPointer(g);
    hidePointer(g);
  }
  runOptionsScreen(g);
  showOpeningPicture(g);
  pause(g, 3);
  mainLoop(g);
}

// The table, a fresh shuffle, and the cards dealt and sorted.
static void dealNewHand(GameState& g) {
  clearScreen(g);
  drawTable(g, normalForeground, normalBackground);
  shuffleStock(g);
  dealHand(g);
  sortAndShowHands(g);
}

static bool everyoneHoldsCards(const GameState& g) {
  return g.handCount1 >= 1 && g.handCount2 >= 1 && g.handCount3 >= 1 && g.handCount4 >= 1;
}

// Steps to the next player before playing, so currentPlayer must hold whoever moved last, or the
// dealer at the start of a hand: with dealer 4 and direction left, player 1 opens.
static void playOneTurn(GameState& g) {
  drawStatus(g);
  nextPlayer(g.direction, g.currentPlayer);
  if (g.currentPlayer != 1) {
    playComputerTurn(g);
  } else {
    humanTurn(g);
  }
}

static void showScoresheetInMode(GameState& g, int mode) {
  g.scoresheetMode = mode;
  showScoresheet(g);
  g.scoresheetMode = onDemandSheet;
}

// Scores the hand just ended and clears what the last card left pending.
static void endHand(GameState& g) {
  g.redrawHumanHand = yes;
  scoreHand(g);
  // Cleared after scoring, so mainLoop's test sees only what the calls below, the scoresheet among
  // them, leave in gameOver.
  g.gameOver = no;
  showScoresheetInMode(g, afterHandSheet);
  clearTurnFlags(g);
  g.humanHasDrawn = no;
  g.chosenColor = 0;
}

// The dealer is not reset, so the deal keeps rotating from one game into the next.
static void startNewGame(GameState& g) {
  g.totalScore.fill(0);
  g.lastHandScore.fill(0);
  g.scoreForward.fill(0);
  showScoresheetInMode(g, newGameSheet);
}

void mainLoop(GameState& g) {
  clearScreen(g);
  drawTable(g, normalForeground, normalBackground);
  shuffleStock(g);
  chooseFirstDealer(g);

  dealNewHand(g);
  drawStatus(g);
  g.currentPlayer = g.dealer;
  for (;;) {
    playOneTurn(g);
    // Tested before the hand counts, so quitting leaves the current hand unscored.
    if (g.lastKey == "Q") {
      noteGameEnded(g);
      showScoresheetInMode(g, quitSheet);
      endProgram(g);
      return;
    }
    if (everyoneHoldsCards(g)) continue;

    endHand(g);
    if (g.gameOver != no) {
      noteGameEnded(g);
      if (askAnotherGame(g) == "N") {
        endProgram(g);
        return;
      }
      startNewGame(g);
    }
    // A reverse may have left play running right; each new hand starts left. The dealer moves on
    // by one, 3 to 4 and 4 to 1, and dealHand leaves currentPlayer on that dealer for the next
    // turn.
    g.direction = leftDirection;
    g.dealer = g.dealer % 4 + 1;
    dealNewHand(g);
  }
}

std::string askAnotherGame(GameState& g) {
  setNormalColor(g);
  clearScreen(g);
  drawTable(g, normalForeground, normalBackground);
  writeAt(g, 20, 3, "Game is complete...");
  writeAt(g, 22, 3, "Play another game?   (Y/N) ");
  drawYesNoButtons(g);
  showPointer(g);
  std::string answer = awaitAnswer(g, yesNoContext, {"Y", "N"});
  hidePointer(g);
  return answer;
}

void endProgram(GameState& g) {
  clearScreen(g);
  if (g.mouseActive != no) {
    hidePointer(g);
    resetMouse(g);
  }
  setNormalColor(g);
  presentScreen(g);
}

}  // namespace kez
