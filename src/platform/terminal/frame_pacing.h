// When the terminal is sent the screen. The game presents at every step of
// a computer player's spinner, hundreds of times a second; the terminal is
// sent a refresh at most once a frame, and never later than the player
// needs it:
//   - a present goes out at once when a frame has passed since the last
//     refresh, or when input was read since then (the answer to a key or a
//     click is never held back);
//   - otherwise it waits; the cells waiting go out at once before any wait
//     of a frame or more, and once they have stood unchanged for
//     steadyMicroseconds, so every screen that stays up that long reaches
//     the terminal.
// A frame of 18 ms shows every ninth spinner step of 2 ms, one phase on of
// the four the spinner draws, so it is seen to turn. A present that leaves
// the terminal's cells as they are starts no frame, so a frame that would
// show the phase already shown waits for the next step.
//
// Time is passed in, in microseconds of a monotonic clock.
#pragma once

namespace kez {

constexpr long frameMicroseconds = 18000;
constexpr long steadyMicroseconds = 16000;

struct FramePacing {
  long lastRefresh = -1;  // when the terminal was last sent a refresh; -1 never
  long waitingSince = -1;  // when the cells waiting to go out were presented; -1 none wait
  bool inputRead = false;  // input was read since the last refresh
};

// Cells were presented at `now`; `changes` says whether they differ from
// what the terminal shows. True when they are to be sent at once; otherwise
// they wait (or, changing nothing, need not go out).
bool sendPresentNow(FramePacing& p, long now, bool changes);

// Microseconds from `now` until the cells waiting must be sent (0: at once);
// -1 when none wait.
long microsecondsUntilDue(const FramePacing& p, long now);

// True when cells wait to be sent.
bool cellsWaiting(const FramePacing& p);

// The terminal was sent a refresh at `now`.
void noteRefresh(FramePacing& p, long now);

// A key or a click was read: what answers it goes out at once.
void noteInputRead(FramePacing& p);

}  // namespace kez
