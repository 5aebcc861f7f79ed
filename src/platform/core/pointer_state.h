// The pointer as a platform's mouse events make it: the cell of the game
// screen under it and the buttons held, kept for a game that reads it now
// and then, as the PC's mouse driver kept it for the game's reads.
//
// The game sees a click when one of its readings shows buttons down and
// the next shows them up (its click latch). Events come in batches, a
// press and its release often between two readings, so a reading shows
// every button held at any moment since the reading before, and a click
// completed since then shows its release at the next reading. The latch
// holds one click: at most one is kept between two readings, and those the
// game could not have seen (completed during a pause, when it does not
// read the mouse) are forgotten.
//
// A platform whose screen has bars around it (the window) may find the
// mouse over one, off the screen: the pointer is not drawn then, and a
// button pressed there counts for nothing, wherever it is let go; one
// pressed on the screen and let go over a bar clicks where the pointer
// last was.
//
// The game moves the pointer too: it parks it when it hides it. Where the
// platform cannot move the mouse with it, a click that comes before the
// mouse has moved acts at the pointer the game drew, and the first motion
// takes the pointer back to the mouse.
#pragma once

#include "platform/platform.h"

namespace kez {

struct PointerState {
  PointerReading latest;  // where the pointer is now, and the buttons held now
  int held = 0;           // the buttons held now
  int pressed = 0;        // every button held at some moment since the last reading
  int reported = 0;       // the buttons the last reading showed
  bool clicked = false;   // a click was completed since the last reading and is not
                          // yet read whole: these buttons, let go at this cell
  int clickButtons = 0;
  int clickRow = 1;
  int clickColumn = 1;
  bool parked = false;  // the game placed the pointer, and the mouse has not moved since
  bool away = false;    // the mouse is off the screen, over a bar
  int ignored = 0;      // buttons pressed off the screen, not let go since
};

// The mouse is over the cell (row, column) of the game screen with the
// buttons `held`; `motion` when it moved there (not a press or release in
// place). A cell outside the screen is held to its edge, as a PC pointer
// stays on the screen.
void trackPointer(PointerState& pointer, int row, int column, int held, bool motion);

// The mouse is off the screen with the buttons `held`: the pointer stays
// where it was, undrawn, and what is pressed there clicks nothing.
void trackPointerAway(PointerState& pointer, int held);

// The next reading for the game.
PointerReading nextPointerReading(PointerState& pointer);

// True when the next reading would show the buttons otherwise than the
// last: something for the game to read.
bool pointerNews(const PointerState& pointer);

// Puts the pointer on a cell (the game parks the hidden pointer).
void placePointer(PointerState& pointer, int row, int column);

// The game does not read the mouse for a while (a pause): clicks completed
// until now are forgotten, as the PC's reads never saw them. A button held
// now still counts.
void forgetClicks(PointerState& pointer);

// Forgets the buttons and every click: a reset of the driver.
void resetPointerState(PointerState& pointer);

}  // namespace kez
