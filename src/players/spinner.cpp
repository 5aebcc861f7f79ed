#include "players/spinner.h"

#include <string_view>

#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/input.h"
#include "screen/table_layout.h"

namespace kez {

// One input poll, a short sleep, and the next phase of the spinner, which
// shows its looks in turn, each for two phases. The cursor is left where it was, so a caller's text
// goes on.
void spinnerStep(GameState& g) {
  int row = cursorRow(g);
  int column = cursorColumn(g);
  readInput(g);
  sleepMilliseconds(g, spinnerStepMilliseconds);
  g.spinnerPhase = g.spinnerPhase >= 8 ? 1 : g.spinnerPhase + 1;
  setNormalColor(g);
  writeAt(g, spinnerPlace.row, spinnerPlace.column,
          spinnerLooks[static_cast<std::size_t>((g.spinnerPhase - 1) % 4)]);
  moveTo(g, row, column);
}

void spinnerSteps(GameState& g, int steps) {
  for (int i = 0; i < steps; ++i) spinnerStep(g);
}

// A face-down card at the card place of the message area with an arrow
// pointing to it, held for one wait and then erased.
void showDrawnCardBack(GameState& g) {
  spinnerStep(g);
  drawCardBack(g, messageCardPlace.row, messageCardPlace.column);
  setNormalColor(g);
  writeAt(g, 22, 61, "----->");
  spinnerSteps(g, spinnerWaitSteps);
  eraseCard(g, messageCardPlace.row, messageCardPlace.column);
  setNormalColor(g);
  writeAt(g, 22, 61, blanks(g, 6));
  spinnerStep(g);
}

}  // namespace kez
