// When a display is given a new frame. The game presents at every step of
// a computer player's spinner, hundreds of times a second; a display is
// given a frame at most once a frame, and never later than the player
// needs it:
//   - a new frame goes out at once when a frame has passed since the last
//     one; the answer to input (a frame after a key or a click was read)
//     goes out at once as well where `answersAtOnce` is set (a terminal,
//     whose bytes take their own time to show), and otherwise at the end
//     of the frame (a window, which shows no more than one picture a
//     display frame anyway);
//   - otherwise it waits; a frame waiting goes out at once before any wait
//     of `steady` or more, and once it has stood unchanged for `steady`,
//     so every screen that stays up that long is shown.
// A frame of 18 ms shows every ninth spinner step of 2 ms, one phase on of
// the four the spinner draws, so it is seen to turn. A frame that leaves
// the display as it is starts no frame, so a frame that would show the
// phase already shown waits for the next step.
//
// Time is passed in, in microseconds of a monotonic clock.
#pragma once

namespace kez {

constexpr long long frameMicroseconds = 18000;
constexpr long long steadyMicroseconds = 16000;

struct FramePacing {
  long long frame = frameMicroseconds;    // the least time between two frames
  long long steady = steadyMicroseconds;  // a screen standing this long is shown
  bool answersAtOnce = true;    // the answer to input goes out at once, not at the frame's end
  long long lastRefresh = -1;   // when the display was last given a frame; -1 never
  long long waitingSince = -1;  // when the frame waiting was made; -1 none waits
  bool hurried = false;         // since the last frame input was read (or, where answers wait
                         // for the frame's end, a long wait began): the next is not held back
};

// A frame was made at `now`; `changes` says whether it differs from what
// the display shows. True when it is to go out at once; otherwise it
// waits (or, changing nothing, need not go out).
bool sendPresentNow(FramePacing& p, long long now, bool changes);

// Microseconds from `now` until the frame waiting must go out (0: at
// once); -1 when none waits.
long long microsecondsUntilDue(const FramePacing& p, long long now);

// True when a frame waits to go out.
bool cellsWaiting(const FramePacing& p);

// The display was given a frame at `now`.
void noteRefresh(FramePacing& p, long long now);

// A key or a click was read: what answers it is not held back.
void noteInputRead(FramePacing& p);

// A long wait begins with a frame waiting, where answers wait for the
// frame's end: it goes out then, without standing for `steady`.
void noteLongWait(FramePacing& p);

}  // namespace kez
