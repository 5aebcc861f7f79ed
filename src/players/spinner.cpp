#include "players/spinner.h"

#include <string>

#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/input.h"

namespace kez {

// The character the spinner shows in phase 1 to 8: a line turning a half
// revolution every four steps.
static std::string spinnerCharacter(int phase) {
  switch ((phase - 1) % 4) {
    case 0: return cp437(196);
    case 1: return "\\";
    case 2: return "|";
    default: return "/";
  }
}

// One input poll, a short sleep, and the next phase of the spinner at
// (20, 44). The cursor is left where it was, so a caller's text goes on.
void spinnerStep(GameState& g) {
  int row = cursorRow(g);
  int column = cursorColumn(g);
  readInput(g);
  sleepMilliseconds(g, spinnerStepMilliseconds);
  g.spinnerPhase = g.spinnerPhase >= 8 ? 1 : g.spinnerPhase + 1;
  setNormalColor(g);
  writeAt(g, 20, 44, "[" + spinnerCharacter(g.spinnerPhase) + "]");
  moveTo(g, row, column);
}

void spinnerSteps(GameState& g, int steps) {
  for (int i = 0; i < steps; ++i) spinnerStep(g);
}

// A face-down card at (20, 71) with an arrow pointing to it, held for one
// wait and then erased.
void showDrawnCardBack(GameState& g) {
  spinnerStep(g);
  drawCardBack(g, 20, 71);
  setNormalColor(g);
  writeAt(g, 22, 61, "----->");
  spinnerSteps(g, spinnerWaitSteps);
  setColor(g, palette::blue, palette::blue);
  for (int row = 20; row <= 24; ++row) writeAt(g, row, 71, repeatChar(' ', cardWidth));
  setNormalColor(g);
  writeAt(g, 22, 61, repeatChar(' ', 6));
  spinnerStep(g);
}

}  // namespace kez
