#include "players/spinner.h"

#include <string_view>

#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/input.h"

namespace kez {

// The spinner in phase 1 to 8, its character in brackets: a line turning a
// half revolution every four steps, from CP437 196 (a horizontal line).
constexpr std::string_view spinnerTexts[] = {"[\xC4]", "[\\]", "[|]", "[/]"};

// One input poll, a short sleep, and the next phase of the spinner at
// (20, 44). The cursor is left where it was, so a caller's text goes on.
void spinnerStep(GameState& g) {
  int row = cursorRow(g);
  int column = cursorColumn(g);
  readInput(g);
  sleepMilliseconds(g, spinnerStepMilliseconds);
  g.spinnerPhase = g.spinnerPhase >= 8 ? 1 : g.spinnerPhase + 1;
  setNormalColor(g);
  writeAt(g, 20, 44, spinnerTexts[(g.spinnerPhase - 1) % 4]);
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
  for (int row = 20; row <= 24; ++row) writeAt(g, row, 71, blanks(g, cardWidth));
  setNormalColor(g);
  writeAt(g, 22, 61, blanks(g, 6));
  spinnerStep(g);
}

}  // namespace kez
