// What a display is to show and what it was last given: the game's cells,
// the pointer and the blink make the frame (frame.h); a frame that differs
// from the one drawn last goes to the display with its damage, the cells
// in which the two differ, paced by frame_pacing.h. The platform calls
// these at its presents, waits and reads with the monotonic clock's time;
// each returns true when a frame is to be drawn now, and then `drawn` and
// `damage` hold it. Nothing here draws or waits itself.
#pragma once

#include "platform/core/frame.h"
#include "platform/core/frame_pacing.h"

namespace kez {

struct DisplayFrames {
  ScreenSnapshot cells{};   // as the game last presented them
  bool presented = false;   // nothing is drawn before the first cells come
  bool blinking = false;    // some cell of them blinks
  PointerCell pointer;      // the pointer as the display is to show it
  bool framesBlink = true;  // the frames hide blinking characters in the blink's
                            // second half (false: the display blinks them itself)
  bool visible = true;      // false while nothing of it can be seen (a minimised
                            // window): nothing is drawn and the blink waits
  FramePacing pacing;
  ScreenSnapshot waiting{};  // the frame waiting to be drawn, while one waits
  bool blinkShown = true;    // the blink phase of the frame made last
  ScreenSnapshot drawn{};    // the frame drawn last
  bool drawnWhole = false;   // `drawn` is on the display (false: every cell is damage)
  CellSet damage;            // the cells of `drawn` that differ from the frame before
  long long framesDrawn = 0;
};

// The frame of the cells and the pointer at a moment of the clock.
ScreenSnapshot frameAt(const DisplayFrames& d, long long now);

// The game presented these cells (to be offered next). Call drawWhenDue
// first, so that a frame waiting that has stood long enough is drawn even
// when the game presents again without a wait in between.
void presentCells(DisplayFrames& d, const ScreenSnapshot& cells);

// The cells, the pointer or the blink may have changed: a frame that
// differs from the one drawn is drawn now or made to wait for its time.
bool offerFrame(DisplayFrames& d, long long now);

// Before a wait of `wait` microseconds (-1: until input comes): a frame
// waiting is drawn if the wait is `steady` or longer.
bool drawBeforeWait(DisplayFrames& d, long long wait, long long now);

// How long that wait may last before the display must change: cut short
// to when the frame waiting is due or the blink next turns (-1: for ever).
long long waitBeforeChange(const DisplayFrames& d, long long wait, long long now);

// After a wait or a look at the input: the frame waiting if it is due,
// or the blink's next phase.
bool drawWhenDue(DisplayFrames& d, long long now);

// A key or a click was read: a frame waiting goes out now where answers
// go out at once, and the next frame is not held back.
bool inputWasRead(DisplayFrames& d, long long now);

// The display lost what it showed (resized, cleared, shown again): every
// cell is drawn again now.
bool redrawWhole(DisplayFrames& d, long long now);

}  // namespace kez
