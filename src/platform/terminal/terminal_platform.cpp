#include "platform/terminal/terminal_platform.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "platform/core/local_clock.h"
#include "platform/terminal/monotonic_clock.h"
#include "platform/terminal/mouse_reports.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminal_size.h"
#include "platform/terminal/terminfo.h"

namespace kez {

bool TerminalPlatform::open(std::string& error) {
  if (!openTerminalSession(session_, error)) return false;
  decoder_.escapeDelayMilliseconds = session_.escapeDelayMilliseconds;
  screen_.output.sizeKnown = session_.sizeKnown;
  startScreenOutput(screen_.output, session_.unicode, session_.rows, session_.columns);
  screen_.repaintEverything = repaintEverything;
  // The kernel sends SIGWINCH to the processes of a controlling terminal
  // only.
  resizeSignalled_ = tcgetsid(session_.outputFd) == getsid(0);
  lastDecodeMilliseconds_ = monotonicMilliseconds();
  return true;
}

void TerminalPlatform::close() { restoreTerminalSession(session_); }

long long TerminalPlatform::nowMicroseconds() { return monotonicMicroseconds(); }

// Takes input as readTerminal does, and holds the game while the terminal
// is too small for the screen.
void TerminalPlatform::takeInput(long long wait) {
  readTerminal(wait);
  if (session_.active && !holding_ && !terminalLargeEnough(session_.rows, session_.columns)) {
    holdWhileTooSmall();
  }
}

// Waits up to `wait` microseconds (0: not at all, -1: until something
// comes) for the terminal or a signal, serves the signals, and decodes
// whatever bytes have come. The wait is cut short while bytes of an escape
// sequence wait for the rest, and to a second where no SIGWINCH can tell
// of a resize, whose size is looked at then.
void TerminalPlatform::readTerminal(long long wait) {
  if (!session_.active) return;
  int timeout = wait < 0 ? -1 : static_cast<int>(std::min<long long>((wait + 999) / 1000, INT_MAX));
  long flush = millisecondsUntilFlush(decoder_);
  if (flush >= 0 && (timeout < 0 || flush < timeout)) timeout = static_cast<int>(flush);
  bool lookAtSize = !resizeSignalled_ && timeout != 0;
  if (lookAtSize && (timeout < 0 || timeout > unsignalledSizeLookMilliseconds)) {
    timeout = unsignalledSizeLookMilliseconds;
  }
  pollfd fds[2] = {{session_.inputFd, POLLIN, 0}, {signalWakeFd(), POLLIN, 0}};
  int ready = ::poll(fds, 2, timeout);
  if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
    serveSignals();
    ready = ::poll(fds, 1, 0);  // the shell may have had the terminal meanwhile
  } else if (lookAtSize && updateTerminalSize(session_)) {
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
}

// Keeps the game here, its size message shown, until the terminal can show
// the whole screen. Keys are dropped meanwhile, and so are clicks: the
// pointer follows the mouse, but the clicks made are forgotten.
void TerminalPlatform::holdWhileTooSmall() {
  long long began = nowMicroseconds();
  holding_ = true;
  redrawWhole();
  while (session_.active && !terminalLargeEnough(session_.rows, session_.columns)) {
    readTerminal(-1);
  }
  holding_ = false;
  noteHeld(nowMicroseconds() - began);
  redrawWhole();
}

// Keys join the buffer readKey takes from, but for Ctrl-L, which repaints
// the terminal, and while the game is held, Q, q and Escape, which end it;
// mouse reports move the pointer.
void TerminalPlatform::takeEvents(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    if (e.isMouse) {
      MouseMove move = mouseMoveOf(pointer().held, lastReport_, e.mouse, screen_.output.rowOffset,
                                   screen_.output.columnOffset);
      takePointer(move.row, move.column, move.held, move.motion);
    } else if (e.key == repaintKey) {
      repaint();
    } else if (holding_) {
      if (e.key == "q" || e.key == "Q" || e.key == "\x1b") leave();
    } else {
      takeTerminalKey(e.key);
    }
  }
}

// The terminal's modes set again and every cell of it drawn anew, after
// whatever else wrote to it.
void TerminalPlatform::repaint() {
  reassertTerminalModes(session_);
  fitToTerminal();
}

// The game ended from its size message: the terminal given back, the
// program ended as a game the player quit does.
void TerminalPlatform::leave() {
  close();
  std::exit(0);
}

// A key into the buffer, or dropped when it is full: the PC beeped at every
// such key; one beep for a run of them is enough to tell.
void TerminalPlatform::takeTerminalKey(std::string key) {
  if (takeKey(std::move(key))) {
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
  screen_.output.sizeKnown = session_.sizeKnown;
  resizeScreenOutput(screen_.output, session_.rows, session_.columns);
  redrawWhole();
}

void TerminalPlatform::drawFrame(const ScreenSnapshot& frame, const CellSet& /*damage*/) {
  if (!session_.active) return;
  showFrame(screen_, frame);
  sendScreenBytes();
}

// Writes what the screen has made, in one write.
void TerminalPlatform::sendScreenBytes() {
  std::string bytes = takeTerminalBytes(screen_);
  if (!bytes.empty() && session_.active) writeToTerminal(session_, bytes);
}

void TerminalPlatform::noteCursor(int row, int column) {
  leaveCursorAt(screen_.output, row, column);
}

void TerminalPlatform::beep() { ringTerminalBell(session_); }

int TerminalPlatform::secondsSinceMidnight() { return localSecondsSinceMidnight(); }

bool TerminalPlatform::pointerPresent() { return session_.mouseSupported; }

std::string TerminalPlatform::pointerVersion() { return cursesVersion(); }

PointerReading TerminalPlatform::readPointer() {
  setMouseTracking(session_, true);
  return PlatformCore::readPointer();
}

void TerminalPlatform::setPointerShown(bool shown) {
  if (shown) setMouseTracking(session_, true);
  PlatformCore::setPointerShown(shown);
}

void TerminalPlatform::resetPointer() {
  PlatformCore::resetPointer();
  setMouseTracking(session_, false);
}

}  // namespace kez
