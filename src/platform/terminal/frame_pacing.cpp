/*
 * Paces refreshes through one waiting time, restarted by each changing present and cleared by
 * noteRefresh.
 */
#include "platform/terminal/frame_pacing.h"

namespace kez {

bool sendPresentNow(FramePacing& p, long now, bool changes) {
  if (!changes) {
    p.waitingSince = -1;
    return false;
  }
  // Set even when the answer is true, so noteRefresh must follow the send.
  p.waitingSince = now;
  return p.inputRead || p.lastRefresh < 0 || now - p.lastRefresh >= frameMicroseconds;
}

long microsecondsUntilDue(const FramePacing& p, long now) {
  if (p.waitingSince < 0) return -1;
  // A change at 5000 is due at 21000; another at 7000 makes it 23000.
  long due = p.waitingSince + steadyMicroseconds;
  return due > now ? due - now : 0;
}

bool cellsWaiting(const FramePacing& p) { return p.waitingSince >= 0; }

void noteRefresh(FramePacing& p, long now) {
  p.lastRefresh = now;
  p.waitingSince = -1;
  p.inputRead = false;
}

void noteInputRead(FramePacing& p) { p.inputRead = true; }

}  // namespace kez
