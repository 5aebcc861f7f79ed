#include "platform/core/display_frames.h"

#include <algorithm>

namespace kez {

namespace {

// The blink phase at a moment of the microsecond clock.
bool blinkPhaseAt(long long now) { return blinkShownAt(now / 1000); }

bool blinkMatters(const DisplayFrames& d) {
  return d.framesBlink && d.blinking && d.presented && d.visible;
}

// Makes `frame` the one drawn now, with the cells it changes as damage.
bool take(DisplayFrames& d, const ScreenSnapshot& frame, long long now) {
  if (!d.presented || !d.visible) return false;
  d.damage = d.drawnWhole ? changedCells(d.drawn, frame) : allCells();
  d.drawn = frame;
  d.drawnWhole = true;
  d.blinkShown = blinkPhaseAt(now);
  noteRefresh(d.pacing, now);
  ++d.framesDrawn;
  return true;
}

}  // namespace

ScreenSnapshot frameAt(const DisplayFrames& d, long long now) {
  bool shown = !d.framesBlink || !d.blinking || blinkPhaseAt(now);
  return composeFrame(d.cells, d.pointer, shown);
}

void presentCells(DisplayFrames& d, const ScreenSnapshot& cells) {
  if (d.presented && cells == d.cells) return;
  d.cells = cells;
  d.presented = true;
  d.blinking = anyCellBlinks(cells);
}

bool offerFrame(DisplayFrames& d, long long now) {
  if (!d.presented || !d.visible) return false;
  d.blinkShown = blinkPhaseAt(now);
  ScreenSnapshot frame = frameAt(d, now);
  if (cellsWaiting(d.pacing) && frame == d.waiting) return false;  // offered already
  bool changes = !d.drawnWhole || frame != d.drawn;
  if (sendPresentNow(d.pacing, now, changes)) return take(d, frame, now);
  if (changes) d.waiting = frame;
  return false;
}

bool drawBeforeWait(DisplayFrames& d, long long wait, long long now) {
  bool longWait = wait < 0 || wait >= d.pacing.steady;
  if (!longWait || !cellsWaiting(d.pacing)) return false;
  const FramePacing& p = d.pacing;
  if (p.answersAtOnce || p.lastRefresh < 0 || now - p.lastRefresh >= p.frame) {
    return take(d, frameAt(d, now), now);
  }
  noteLongWait(d.pacing);
  return false;
}

long long waitBeforeChange(const DisplayFrames& d, long long wait, long long now) {
  auto sooner = [&wait](long long other) {
    if (other >= 0 && (wait < 0 || other < wait)) wait = other;
  };
  sooner(microsecondsUntilDue(d.pacing, now));
  if (blinkMatters(d)) {
    long long milliseconds = now / 1000;
    sooner(millisecondsToBlinkTurn(milliseconds) * 1000 - (now - milliseconds * 1000));
  }
  return wait;
}

bool drawWhenDue(DisplayFrames& d, long long now) {
  if (cellsWaiting(d.pacing) && microsecondsUntilDue(d.pacing, now) == 0) {
    return take(d, frameAt(d, now), now);
  }
  if (blinkMatters(d) && blinkPhaseAt(now) != d.blinkShown) return offerFrame(d, now);
  return false;
}

bool inputWasRead(DisplayFrames& d, long long now) {
  bool drew = false;
  if (d.pacing.answersAtOnce && cellsWaiting(d.pacing)) drew = take(d, frameAt(d, now), now);
  noteInputRead(d.pacing);
  return drew;
}

bool redrawWhole(DisplayFrames& d, long long now) {
  d.drawnWhole = false;
  return take(d, frameAt(d, now), now);
}

}  // namespace kez
