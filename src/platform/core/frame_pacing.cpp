#include "platform/core/frame_pacing.h"

#include <algorithm>

namespace kez {

bool sendPresentNow(FramePacing& p, long long now, bool changes) {
  if (!changes) {
    p.waitingSince = -1;
    return false;
  }
  p.waitingSince = now;
  return (p.hurried && p.answersAtOnce) || p.lastRefresh < 0 || now - p.lastRefresh >= p.frame;
}

long long microsecondsUntilDue(const FramePacing& p, long long now) {
  if (p.waitingSince < 0) return -1;
  long long due = p.waitingSince + p.steady;
  if (p.hurried) due = std::min(due, p.lastRefresh + p.frame);
  return due > now ? due - now : 0;
}

bool cellsWaiting(const FramePacing& p) { return p.waitingSince >= 0; }

void noteRefresh(FramePacing& p, long long now) {
  p.lastRefresh = now;
  p.waitingSince = -1;
  p.hurried = false;
}

void noteInputRead(FramePacing& p) { p.hurried = true; }

void noteLongWait(FramePacing& p) { p.hurried = true; }

}  // namespace kez
