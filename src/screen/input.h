// The input reader: every key and click of Player 1 during play.
#pragma once

#include "game_state.h"

namespace kez {

// What Player 1 is being asked, held in inputContext around each read: the
// click map and the pointer follow it.
constexpr int noInputContext = 0;  // nothing: a computer turn, no prompt open
constexpr int commandContext = 1;  // a card or a command: D, P, K, Q
constexpr int yesNoContext = 2;    // yes or no
constexpr int colorContext = 3;    // a colour for a wild card

// Polls the mouse and the keyboard once, never waiting, and leaves the
// result in lastKey ("" when nothing happened). F1, F2 and the boss key are
// served here.
void readInput(GameState& g);

}  // namespace kez
