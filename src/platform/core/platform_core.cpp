#include "platform/core/platform_core.h"

#include <algorithm>
#include <utility>

#include "platform/core/key_aliases.h"

namespace kez {

// Gives the display the frame made last.
void PlatformCore::draw() { drawFrame(frames_.drawn, frames_.damage); }

// One look at the input, waiting up to `wait` (0: not at all, -1: until
// input), cut short when the display must change; a frame waiting goes out
// before a long wait and when it falls due.
void PlatformCore::look(long long wait) {
  long long now = nowMicroseconds();
  if (pointerToOffer_) {
    pointerToOffer_ = false;
    if (offerFrame(frames_, now)) draw();
  }
  if (drawBeforeWait(frames_, wait, now)) draw();
  wait = waitBeforeChange(frames_, wait, now);
  if (wait != 0) ++waitingLooks_;
  takeInput(wait);
  if (drawWhenDue(frames_, nowMicroseconds())) draw();
}

// Waits `microseconds` (with `endOnKey` and 0: until a key), taking input
// meanwhile; with `endOnKey` a key pressed during the wait ends it. Time
// the platform held the game does not count.
void PlatformCore::waitFor(long long microseconds, bool endOnKey) {
  look(0);
  long long pressedBefore = keysPressed_;
  long long heldBefore = heldMicroseconds_;
  long long deadline = nowMicroseconds() + microseconds;
  bool timed = microseconds > 0 || !endOnKey;
  for (;;) {
    if (endOnKey && keysPressed_ > pressedBefore) break;
    long long wait = -1;
    if (timed) {
      wait = deadline + (heldMicroseconds_ - heldBefore) - nowMicroseconds();
      if (wait <= 0) break;
    }
    look(wait);
  }
  resetIdlePolls(idlePolls_);
}

// A key or a click is read: the polls count from the start again, and the
// answer to it is not held back.
void PlatformCore::answered() {
  resetIdlePolls(idlePolls_);
  if (inputWasRead(frames_, nowMicroseconds())) draw();
}

// The pointer as the display shows it follows the pointer's state. The
// mouse moving it while it is shown is drawn as the answer to input; the
// game showing, hiding or moving it is offered with the screen it goes
// with, at the next present or look at the input, so that the answer to a
// key is not a frame that only hides the pointer.
void PlatformCore::pointerChanged(bool byMouse) {
  frames_.pointer = {pointerShown_ && !pointer_.away, pointer_.latest.row, pointer_.latest.column};
  if (!byMouse) {
    pointerToOffer_ = true;
    return;
  }
  long long now = nowMicroseconds();
  if (pointerShown_ && inputWasRead(frames_, now)) draw();
  if (offerFrame(frames_, now)) draw();
}

void PlatformCore::present(const ScreenSnapshot& cells) {
  long long now = nowMicroseconds();
  if (drawWhenDue(frames_, now)) draw();
  presentCells(frames_, cells);
  pointerToOffer_ = false;
  if (offerFrame(frames_, now)) draw();
}

// One poll: a look at the input, then, with nothing read and the game
// counting as waiting, a wait for input. A game already waiting waits at
// once, which takes the input that has come as well: one look a poll.
template <typename NothingRead>
void PlatformCore::lookThenWait(NothingRead nothingRead) {
  if (waiting(idlePolls_) && nothingRead()) {
    look(-1);
    return;
  }
  look(0);
  if (nothingRead() && waitsForInput(idlePolls_)) look(-1);
}

// A click that came while the keys were looked at is input as well, where
// the game reads the mouse before the keys: it is read next.
PcKey PlatformCore::nextKey() {
  bool mouseRead = pointerReadSinceKeyRead_;
  pointerReadSinceKeyRead_ = false;
  auto nothingRead = [&] { return !keyWaiting(keys_) && !(mouseRead && pointerNews(pointer_)); };
  lookThenWait(nothingRead);
  if (!keyWaiting(keys_)) return {};
  answered();
  return popKey(keys_);
}

std::string PlatformCore::readKey() { return nextKey().command; }

std::string PlatformCore::readTypedKey() { return nextKey().typed; }

// The game reads the mouse and then the keyboard, so a key waiting is
// input too: there is nothing to wait for.
PointerReading PlatformCore::readPointer() {
  pointerReadSinceKeyRead_ = true;
  lookThenWait([&] { return !keyWaiting(keys_) && !pointerNews(pointer_); });
  if (pointerNews(pointer_)) answered();
  return nextPointerReading(pointer_);
}

void PlatformCore::pause(int seconds) {
  forgetClicks(pointer_);
  waitFor(1000000LL * std::max(seconds, 0), true);
  forgetClicks(pointer_);
}

void PlatformCore::sleepMilliseconds(int milliseconds) {
  waitFor(1000LL * std::max(milliseconds, 0), false);
}

void PlatformCore::setPointerShown(bool shown) {
  pointerShown_ = shown;
  pointerChanged(false);
}

void PlatformCore::movePointer(int row, int column) {
  placePointer(pointer_, row, column);
  pointerPlaced(pointer_.latest.row, pointer_.latest.column);
  pointerChanged(false);
}

void PlatformCore::resetPointer() {
  resetPointerState(pointer_);
  pointerShown_ = false;
  pointerChanged(false);
}

bool PlatformCore::takeKey(PcKey key) {
  ++keysPressed_;
  return pushKey(keys_, {aliasedKey(std::move(key.typed)), aliasedKey(std::move(key.command))});
}

void PlatformCore::takePointer(int row, int column, int held, bool motion) {
  int rowBefore = pointer_.latest.row;
  int columnBefore = pointer_.latest.column;
  bool wasAway = pointer_.away;
  trackPointer(pointer_, row, column, held, motion);
  if (wasAway || pointer_.latest.row != rowBefore || pointer_.latest.column != columnBefore) {
    pointerChanged(true);
  }
}

void PlatformCore::takePointerAway(int held) {
  bool wasAway = pointer_.away;
  trackPointerAway(pointer_, held);
  if (!wasAway) pointerChanged(true);
}

void PlatformCore::noteHeld(long long microseconds) {
  heldMicroseconds_ += microseconds;
  forgetClicks(pointer_);
  resetIdlePolls(idlePolls_);
}

void PlatformCore::redrawWhole() {
  if (kez::redrawWhole(frames_, nowMicroseconds())) draw();
}

void PlatformCore::setVisible(bool visible) {
  if (frames_.visible == visible) return;
  frames_.visible = visible;
  if (visible) redrawWhole();
}

void PlatformCore::setFramesBlink(bool blink) { frames_.framesBlink = blink; }

void PlatformCore::setPacing(long long frame, long long steady, bool answersAtOnce) {
  frames_.pacing.frame = frame;
  frames_.pacing.steady = steady;
  frames_.pacing.answersAtOnce = answersAtOnce;
}

}  // namespace kez
