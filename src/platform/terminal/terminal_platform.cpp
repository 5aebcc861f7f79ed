#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include "platform/terminal/terminal_platform.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <utility>

#include "platform/core/local_clock.h"

namespace kez {

bool TerminalPlatform::open(std::string& error) {
  if (!openTerminalSession(session_, error)) return false;
  decoder_.escapeDelayMilliseconds = session_.escapeDelayMilliseconds;
  startScreenOutput(screen_.output, session_.unicode, session_.rows, session_.columns);
  screen_.repaintEverything = repaintEverything;
  lastDecodeMilliseconds_ = monotonicMilliseconds();
  return true;
}

void TerminalPlatform::close() { restoreTerminalSession(session_); }

// Takes input as readTerminal does, and holds the game while the terminal
// is too small for the screen.
void TerminalPlatform::takeInput(int waitMilliseconds) {
  readTerminal(waitMilliseconds);
  if (session_.active && !holding_ && !terminalLargeEnough(session_.rows, session_.columns)) {
    holdWhileTooSmall();
  }
}

// Waits up to `waitMilliseconds` (0: not at all) for the terminal or a
// signal, serves the signals, and decodes whatever bytes have come. After a
// wait the terminal's size is looked at too: a program without a
// controlling terminal is sent no SIGWINCH. Cells waiting to be sent go out
// before a wait of a frame or more, and when they are due.
void TerminalPlatform::readTerminal(int waitMilliseconds) {
  if (!session_.active) return;
  long wait = beforeWait(screen_, 1000L * waitMilliseconds, monotonicMicroseconds());
  sendScreenBytes();
  long flush = millisecondsUntilFlush(decoder_);
  int timeout = static_cast<int>((wait + 999) / 1000);
  if (flush >= 0 && flush < timeout) timeout = static_cast<int>(flush);
  pollfd fds[2] = {{session_.inputFd, POLLIN, 0}, {signalWakeFd(), POLLIN, 0}};
  int ready = ::poll(fds, 2, timeout);
  if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
    serveSignals();
    ready = ::poll(fds, 1, 0);  // the shell may have had the terminal meanwhile
  } else if (timeout > 0 && updateTerminalSize(session_)) {
    fitToTerminal();
  }
  std::string bytes;
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    char buffer[4096];
    ssize_t got = ::read(session_.inputFd, buffer, sizeof buffer);
    if (got > 0) {
      bytes.assign(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      endBySignal(session_, SIGHUP);  // the terminal has gone away
    }
  }
  long now = monotonicMilliseconds();
  takeEvents(decodeInput(decoder_, bytes, now - lastDecodeMilliseconds_));
  lastDecodeMilliseconds_ = now;
  afterWait(screen_, monotonicMicroseconds());
  sendScreenBytes();
}

// Keeps the game here, its size message shown, until the terminal can show
// the whole screen. Keys are dropped meanwhile, and so are clicks: the
// pointer follows the mouse, but its unread changes are forgotten.
void TerminalPlatform::holdWhileTooSmall() {
  long began = monotonicMilliseconds();
  holding_ = true;
  refreshNow(screen_, monotonicMicroseconds());
  sendScreenBytes();
  while (session_.active && !terminalLargeEnough(session_.rows, session_.columns)) {
    readTerminal(1000);
  }
  holding_ = false;
  pointer_.unread.clear();
  pointer_.reported = pointer_.latest;
  heldMilliseconds_ += monotonicMilliseconds() - began;
  resetIdlePolls(idlePolls_);
  refreshNow(screen_, monotonicMicroseconds());
  sendScreenBytes();
}

// Keys join the buffer readKey takes from; mouse reports move the pointer,
// which is drawn again at once while it is shown: it follows the player's
// hand.
void TerminalPlatform::takeEvents(const std::vector<InputEvent>& events) {
  bool moved = false;
  for (const InputEvent& e : events) {
    if (e.isMouse) {
      applyMouseReport(pointer_, e.mouse, screen_.output.rowOffset, screen_.output.columnOffset);
      moved = true;
    } else if (!holding_) {
      takeKey(e.key);
    }
  }
  if (moved && pointerShown_) {
    inputRead(screen_, monotonicMicroseconds());
    offerCells();
  }
}

// A key into the buffer, or dropped when it is full: the PC beeped at every
// such key; one beep for a run of them is enough to tell.
void TerminalPlatform::takeKey(std::string key) {
  if (pushKey(keys_, std::move(key))) {
    ++keysArrived_;
    refusing_ = false;
    return;
  }
  if (!refusing_) beep();
  refusing_ = true;
}

// Serves what the signals asked for since the last look.
void TerminalPlatform::serveSignals() {
  SignalRequests r = takeSignalRequests();
  if (r.endingSignal != 0) endBySignal(session_, r.endingSignal);
  if (r.suspend) {
    suspendTerminalSession(session_);
  } else if (r.continued) {
    resumeTerminalSession(session_);
  } else if (r.resized) {
    updateTerminalSize(session_);
  } else {
    return;
  }
  fitToTerminal();
}

// The screen laid out again for the terminal's size and shown whole.
void TerminalPlatform::fitToTerminal() {
  resizeScreenOutput(screen_.output, session_.rows, session_.columns);
  refreshNow(screen_, monotonicMicroseconds());
  sendScreenBytes();
}

// The presented cells, with the pointer's cell inverted while it is shown.
ScreenSnapshot TerminalPlatform::cellsToShow() const {
  ScreenSnapshot cells = cells_;
  if (pointerShown_) showPointerCell(cells, pointer_.latest.row, pointer_.latest.column);
  return cells;
}

// The cells to show have changed: sent now or held for the frame.
void TerminalPlatform::offerCells() {
  if (!presented_ || !session_.active) return;
  kez::offerCells(screen_, cellsToShow(), monotonicMicroseconds());
  sendScreenBytes();
}

// Writes what the screen has made, in one write.
void TerminalPlatform::sendScreenBytes() {
  std::string bytes = takeTerminalBytes(screen_);
  if (!bytes.empty() && session_.active) writeToTerminal(session_, bytes);
}

// Waits in the kernel for `milliseconds` (a pause of 0: until a key), taking
// input meanwhile; with `endOnKey` a key arriving during the wait ends it.
// Time the game was held for a small terminal does not count.
void TerminalPlatform::waitFor(long milliseconds, bool endOnKey) {
  takeInput(0);
  long keysBefore = keysArrived_;
  long heldBefore = heldMilliseconds_;
  long deadline = monotonicMilliseconds() + milliseconds;
  while (session_.active) {
    if (endOnKey && keysArrived_ > keysBefore) break;
    long wait = 1000;
    if (milliseconds > 0 || !endOnKey) {
      long left = deadline + (heldMilliseconds_ - heldBefore) - monotonicMilliseconds();
      if (left <= 0) break;
      wait = std::min(left, wait);
    }
    takeInput(static_cast<int>(wait));
  }
  resetIdlePolls(idlePolls_);
}

// One more poll found nothing; once the game has polled long enough to be
// waiting, the next look at the terminal waits a little in the kernel.
void TerminalPlatform::pollFindsNothing() {
  if (int wait = idleWaitMilliseconds(idlePolls_); wait > 0) takeInput(wait);
}

void TerminalPlatform::present(const ScreenSnapshot& cells) {
  cells_ = cells;
  presented_ = true;
  offerCells();
}

// A key read: the screen it answers goes out now, and so does the next.
std::string TerminalPlatform::readKey() {
  takeInput(0);
  if (!keyWaiting(keys_)) pollFindsNothing();
  if (!keyWaiting(keys_)) return "";
  resetIdlePolls(idlePolls_);
  inputRead(screen_, monotonicMicroseconds());
  sendScreenBytes();
  return popKey(keys_);
}

void TerminalPlatform::pause(int seconds) { waitFor(1000L * std::max(seconds, 0), true); }

void TerminalPlatform::sleepMilliseconds(int milliseconds) {
  waitFor(std::max(milliseconds, 0), false);
}

void TerminalPlatform::beep() { ringTerminalBell(session_); }

int TerminalPlatform::secondsSinceMidnight() { return localSecondsSinceMidnight(); }

bool TerminalPlatform::pointerPresent() { return session_.mouseSupported; }

std::string TerminalPlatform::pointerVersion() { return curses_version(); }

PointerReading TerminalPlatform::readPointer() {
  setMouseTracking(session_, true);
  takeInput(0);
  if (pointer_.unread.empty()) pollFindsNothing();
  if (!pointer_.unread.empty()) {
    resetIdlePolls(idlePolls_);
    inputRead(screen_, monotonicMicroseconds());
    sendScreenBytes();
  }
  return nextPointerReading(pointer_);
}

void TerminalPlatform::setPointerShown(bool shown) {
  if (shown) setMouseTracking(session_, true);
  pointerShown_ = shown;
  offerCells();
}

void TerminalPlatform::movePointer(int row, int column) {
  placePointer(pointer_, row, column);
  if (pointerShown_) offerCells();
}

void TerminalPlatform::resetPointer() {
  resetPointerState(pointer_);
  pointerShown_ = false;
  setMouseTracking(session_, false);
  offerCells();
}

}  // namespace kez
