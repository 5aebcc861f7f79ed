// The mouse services over the platform's pointer source. All but
// detectMouse do nothing while mouseActive is no.
#pragma once

#include "game_state.h"

namespace kez {

// The cell the hidden pointer is parked on.
constexpr int pointerParkRow = 21;
constexpr int pointerParkColumn = 40;

// Sets mouseActive to yes when a pointer source is present, with its version
// text in mouseDriverVersion; the pointer is left hidden.
void detectMouse(GameState& g);

void showPointer(GameState& g);

// Parks the pointer at row 21, column 40 and hides it.
void hidePointer(GameState& g);

// Reads the pointer's cell into mouseRow and mouseColumn, and into
// mouseButton the click completed since the last read: 1 left, 2 right,
// 3 middle or left and right together, 0 none. A click is reported once, on
// release of the last button, with every button held at any read since the
// first press: left and right together give 3 whichever goes up first.
void readMouse(GameState& g);

void resetMouse(GameState& g);

}  // namespace kez
