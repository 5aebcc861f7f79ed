/*
 * Plays a script into the game through one queue, events_, which keys and pointer events share in
 * the order they were scripted. The key and pointer reads look only at its front: an available
 * event of the right kind is taken off, and otherwise the poll is counted in idlePolls_. That
 * count, set to 0 by an event read, a pause or a sleep, decides when untimed events may be read
 * and when the clock jumps, the idle handler is asked or the run ends. Ending a run throws through
 * the game's routines to runHeadless.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/core/cp437.h"
#include "platform/core/key_aliases.h"

namespace kez {

std::string screenAsText(const ScreenSnapshot& cells) {
  std::string text;
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      appendCp437AsUtf8(text, cells[cellIndex(row, column)]);
    }
    text += '\n';
  }
  return text;
}

namespace {

// What leaves the game's routines when the platform ends a run; thrown by
// end() and caught by runHeadless alone, both here.
struct RunEnded {};

}  // namespace

HeadlessOutcome runHeadless(HeadlessPlatform& platform, const std::function<void()>& routine) {
  platform.running_ = true;
  // Clears the outcome of a run before, so a routine that returns by itself reports
  // HeadlessEnd::returned. Events, clock and counters are kept: a second run goes on from them.
  platform.outcome_ = {};
  try {
    routine();
  } catch (const RunEnded&) {
  }
  platform.running_ = false;
  return platform.outcome_;
}

// Copies the given rows of one screen onto another.
static void copyRows(const ScreenSnapshot& from, RowSet rows, ScreenSnapshot& to) {
  constexpr std::size_t rowBytes = screenColumns * 2;
  // Bit 0 stands for row 1, and rows & (rows - 1) drops the lowest set bit: binary 1010 copies row
  // 2, then row 4.
  for (; rows != 0; rows &= rows - 1) {
    std::size_t start = cellIndex(std::countr_zero(rows) + 1, 1);
    std::memcpy(to.data() + start, from.data() + start, rowBytes);
  }
}

void HeadlessPlatform::typeKeys(std::string_view keys) {
  for (char key : keys) typeKey(std::string(1, key));
}

void HeadlessPlatform::typeKey(std::string key) {
  ScriptedEvent e;
  e.key = std::move(key);
  events_.push_back(std::move(e));
}

void HeadlessPlatform::typeKeyAt(long milliseconds, std::string key) {
  ScriptedEvent e;
  e.key = std::move(key);
  // The queue is not sorted by time: a key at 500 ms scripted after one at 900 ms is read after
  // it.
  e.atMilliseconds = milliseconds;
  events_.push_back(std::move(e));
}

void HeadlessPlatform::typeLayoutKey(PcKey key) {
  ScriptedEvent e;
  e.key = std::move(key.command);
  e.typed = std::move(key.typed);
  // Needed because typed may be empty, for a key that types nothing.
  e.typedDiffers = true;
  events_.push_back(std::move(e));
}

void HeadlessPlatform::pressButtons(int row, int column, int buttons) {
  ScriptedEvent e;
  e.isKey = false;
  e.pointer = {row, column, buttons};
  events_.push_back(std::move(e));
}

void HeadlessPlatform::movePointerTo(int row, int column) { pressButtons(row, column, 0); }

void HeadlessPlatform::releaseButtons(int row, int column) { pressButtons(row, column, 0); }

// Two events, so the game reads press and release apart. The release becomes available only after
// 64 more empty polls, since reading the press sets idlePolls_ to 0.
void HeadlessPlatform::click(int row, int column, int buttons) {
  pressButtons(row, column, buttons);
  releaseButtons(row, column);
}

void HeadlessPlatform::setIdleHandler(std::function<void(HeadlessPlatform&)> handler) {
  idleHandler_ = std::move(handler);
}

void HeadlessPlatform::setPauseObserver(std::function<void(HeadlessPlatform&, int)> observer) {
  pauseObserver_ = std::move(observer);
}

void HeadlessPlatform::setPresentObserver(std::function<void(const ScreenSnapshot&)> observer) {
  presentObserver_ = std::move(observer);
}

void HeadlessPlatform::askIdleHandler(const char* what) {
  if (!idleHandler_) return;
  waitingFor = what;
  idleHandler_(*this);
  waitingFor.clear();
}

bool HeadlessPlatform::available(const ScriptedEvent& e) const {
  if (e.atMilliseconds >= 0) return e.atMilliseconds <= nowMilliseconds;
  return e.pressed || idlePolls_ >= waitingPolls;
}

void HeadlessPlatform::advanceTo(long milliseconds) {
  nowMilliseconds = std::max(nowMilliseconds, milliseconds);
  if (maxVirtualMilliseconds > 0 && nowMilliseconds > maxVirtualMilliseconds) {
    end(HeadlessEnd::pastTimeLimit, "the run went past its limit of virtual time");
  }
}

// Ends the run; a game run without runHeadless has nowhere to return to,
// so the process ends there, saying why.
void HeadlessPlatform::end(HeadlessEnd end, const std::string& why) {
  outcome_ = {end,
              "headless run ended: " + why + "\nThe screen shown:\n" + screenAsText(presented)};
  if (!running_) {
    std::fprintf(stderr, "%s", outcome_.why.c_str());
    std::abort();
  }
  throw RunEnded{};
}

// One poll that found no event for the game. Once the game has polled long
// enough to count as waiting, time moves on to the next timed event, or the
// idle handler is asked for more input, or the run ends.
bool HeadlessPlatform::pollFindsNothing(const char* what) {
  ++idlePolls_;
  // The 64th empty poll in a row is the first to pass here. It does not hand over an untimed event
  // itself; the next poll finds that event available.
  if (idlePolls_ < waitingPolls) return false;
  if (events_.empty()) {
    askIdleHandler(what);
    if (events_.empty()) {
      end(HeadlessEnd::scriptRanOut,
          std::string("the script ran out while the game waited for ") + what);
    }
    return true;
  }
  const ScriptedEvent& next = events_.front();
  if (next.atMilliseconds > nowMilliseconds) {
    advanceTo(next.atMilliseconds);
    return true;
  }
  // An available event of the other kind stays at the front. A game polling keyboard and pointer
  // in turn soon takes it; after more than 4096 empty polls (64 * 64) the run ends instead.
  if (idlePolls_ > waitingPolls * 64) {
    end(HeadlessEnd::scriptMismatch, std::string("the game waited for ") + what +
                                         " but the next scripted event is " +
                                         (next.isKey ? "a key" : "a pointer event"));
  }
  return false;
}

void HeadlessPlatform::noteChangedRows(RowSet rows) { rowsToCopy_ = rows; }

// Copies the rows that changed, which during a computer turn is mostly the
// spinner's one row, and leaves the rest as they were presented before.
void HeadlessPlatform::present(const ScreenSnapshot& cells) {
  ++presents;
  if (rowsToCopy_ == allRows) {
    presented = cells;
  } else {
    copyRows(cells, rowsToCopy_, presented);
  }
  // A note holds for one present; without a new one the next present copies the whole screen.
  rowsToCopy_ = allRows;
  if (presentObserver_) presentObserver_(cells);
}

std::string HeadlessPlatform::nextKey(bool typed) {
  if (!events_.empty() && events_.front().isKey && available(events_.front())) {
    ScriptedEvent& e = events_.front();
    // The text is moved out before pop_front destroys the event that e refers to.
    std::string key = aliasedKey(std::move(typed && e.typedDiffers ? e.typed : e.key));
    events_.pop_front();
    idlePolls_ = 0;
    return key;
  }
  pollFindsNothing("a key");
  return {};
}

std::string HeadlessPlatform::readKey() { return nextKey(false); }

std::string HeadlessPlatform::readTypedKey() { return nextKey(true); }

void HeadlessPlatform::pause(int seconds) {
  ++pauses;
  idlePolls_ = 0;
  if (pauseObserver_) pauseObserver_(*this, seconds);
  long until = nowMilliseconds + 1000L * seconds;
  for (;;) {
    for (ScriptedEvent& e : events_) {
      bool alreadyWaiting = e.atMilliseconds >= 0 ? e.atMilliseconds <= nowMilliseconds : e.pressed;
      if (alreadyWaiting) continue;
      if (!e.isKey) break;  // a pointer event does not end a pause
      if (e.atMilliseconds >= 0) {
        // In a pause of 3 seconds begun at 10000 ms, a key at 11500 stops the clock there, while
        // one at 13500 lets it run to 13000. Either key stays queued.
        if (seconds > 0 && e.atMilliseconds > until) break;
        advanceTo(e.atMilliseconds);
        return;
      }
      if (seconds > 0) break;  // the typist waits for the game to ask
      // The mark lets the next key read take this key without 64 empty polls, and makes a later
      // pause pass over it.
      e.pressed = true;
      return;
    }
    if (seconds > 0) {
      advanceTo(until);
      return;
    }
    std::size_t before = events_.size();
    askIdleHandler("a key to end a pause of 0 seconds");
    if (events_.size() == before) {
      end(HeadlessEnd::scriptRanOut,
          "the script ran out while a pause of 0 seconds waited for a key");
    }
  }
}

void HeadlessPlatform::sleepMilliseconds(int milliseconds) {
  // Time passing between polls means the game is not waiting: a loop that sleeps after each poll
  // gets no untimed events.
  idlePolls_ = 0;
  advanceTo(nowMilliseconds + milliseconds);
}

void HeadlessPlatform::beep() { ++beeps; }

int HeadlessPlatform::secondsSinceMidnight() {
  // Wraps at midnight: a start of 86390 with 15000 ms gone gives 86405 % 86400 = 5.
  return static_cast<int>((startSecondsSinceMidnight + nowMilliseconds / 1000) % 86400);
}

bool HeadlessPlatform::pointerPresent() { return pointerDriverPresent; }

std::string HeadlessPlatform::pointerVersion() { return pointerDriverVersion; }

PointerReading HeadlessPlatform::readPointer() {
  if (!events_.empty() && !events_.front().isKey && available(events_.front())) {
    pointer = events_.front().pointer;
    events_.pop_front();
    idlePolls_ = 0;
    return pointer;
  }
  pollFindsNothing("a click or a key");
  // With no new event the last position and buttons stand, so a button stays held until its
  // release is read.
  return pointer;
}

void HeadlessPlatform::setPointerShown(bool shown) { pointerIsShown = shown; }

void HeadlessPlatform::movePointer(int row, int column) {
  pointer.row = row;
  pointer.column = column;
}

void HeadlessPlatform::resetPointer() {
  ++pointerResets;
  pointerIsShown = false;
}

}  // namespace kez
