// The platform core on a virtual clock, for the tests: keys and mouse
// events scripted at moments of the clock, every look at the input
// recorded with the wait it was let take, every frame kept with the time
// it was drawn. A wait passes in no real time: the clock jumps to its end,
// or to the first event scripted before it.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/platform_core.h"

namespace kez::test {

// Thrown when the core waits until input comes and none is scripted: the
// program would wait for ever.
struct WaitsForEver : std::runtime_error {
  WaitsForEver() : std::runtime_error("the platform waits for input and none is scripted") {}
};

class VirtualClockPlatform : public PlatformCore {
 public:
  struct Event {
    long long at = 0;  // microseconds of the clock
    bool isKey = true;
    std::string key;
    int row = 1;
    int column = 1;
    int held = 0;
    bool motion = false;
    bool away = false;    // the mouse off the screen, over a bar
    long long holds = 0;  // the platform holds the game this long (microseconds)
  };
  struct Look {
    long long at = 0;
    long long wait = 0;  // as asked: -1 until input
    bool input = false;  // an event came during it
  };
  struct Drawn {
    long long at = 0;
    ScreenSnapshot frame{};
    CellSet damage;
  };

  long long now = 0;  // microseconds
  std::vector<Look> looks;
  std::vector<Drawn> frames;
  bool keepFrames = true;
  int beeps = 0;
  // A wait until input with none scripted ends at once, as if the player
  // answered then (for a replay that knows what came, not when).
  bool waitsForInputEndAtOnce = false;

  // Scripting, in milliseconds of the clock; events must come in order.
  void keyAt(long long milliseconds, std::string key) {
    keyAtMicroseconds(milliseconds * 1000, std::move(key));
  }
  void keyAtMicroseconds(long long microseconds, std::string key) {
    Event e;
    e.at = microseconds;
    e.key = std::move(key);
    events_.push_back(std::move(e));
  }
  void mouseAt(long long milliseconds, int row, int column, int held, bool motion = false) {
    Event e;
    e.at = milliseconds * 1000;
    e.isKey = false;
    e.row = row;
    e.column = column;
    e.held = held;
    e.motion = motion;
    events_.push_back(std::move(e));
  }
  // The mouse off the screen, over a bar, with the buttons `held`.
  void awayAt(long long milliseconds, int held) {
    Event e;
    e.at = milliseconds * 1000;
    e.isKey = false;
    e.away = true;
    e.held = held;
    events_.push_back(std::move(e));
  }
  void clickAt(long long milliseconds, int row, int column, int button = leftButtonBit) {
    mouseAt(milliseconds, row, column, button);
    mouseAt(milliseconds, row, column, 0);
  }
  // The platform holds the game from then on for so long (a terminal too
  // small for the screen).
  void holdAt(long long milliseconds, long long lengthMilliseconds) {
    Event e;
    e.at = milliseconds * 1000;
    e.isKey = false;
    e.holds = lengthMilliseconds * 1000;
    events_.push_back(std::move(e));
  }
  bool scriptEmpty() const { return events_.empty(); }

  // Looks that waited and ended with nothing come: each one a wake-up.
  long long wakeUpsWithoutInput(long long fromMicroseconds = 0) const {
    long long count = 0;
    for (const Look& l : looks) {
      if (l.at >= fromMicroseconds && l.wait != 0 && !l.input) ++count;
    }
    return count;
  }

  void beep() override { ++beeps; }
  int secondsSinceMidnight() override { return 0; }
  bool pointerPresent() override { return true; }
  std::string pointerVersion() override { return "virtual"; }

  using PlatformCore::noteHeld;
  using PlatformCore::redrawWhole;
  using PlatformCore::setFramesBlink;
  using PlatformCore::setPacing;

 protected:
  long long nowMicroseconds() override { return now; }

  void takeInput(long long wait) override {
    Look look{now, wait, false};
    bool comes = !events_.empty() && (wait < 0 || events_.front().at <= now + wait);
    if (!comes && wait < 0) {
      if (!waitsForInputEndAtOnce || ++emptyWaits_ > 1000000) throw WaitsForEver();
      looks.push_back(look);
      return;
    }
    emptyWaits_ = 0;
    if (comes) {
      if (events_.front().at > now) now = events_.front().at;
    } else {
      now += wait;
    }
    while (!events_.empty() && events_.front().at <= now) {
      Event e = std::move(events_.front());
      events_.pop_front();
      if (e.holds > 0) {
        now += e.holds;
        noteHeld(e.holds);
      } else if (e.isKey) {
        takeKey(std::move(e.key));
      } else if (e.away) {
        takePointerAway(e.held);
      } else {
        takePointer(e.row, e.column, e.held, e.motion);
      }
      look.input = true;
    }
    looks.push_back(look);
  }

  void drawFrame(const ScreenSnapshot& frame, const CellSet& damage) override {
    if (keepFrames) frames.push_back({now, frame, damage});
  }

 private:
  std::deque<Event> events_;
  long long emptyWaits_ = 0;  // waits until input in a row that found none
};

// The keys waiting, read by quick polls that never wait.
inline std::string keysWaiting(VirtualClockPlatform& p) {
  std::string keys;
  for (int poll = 0; poll < waitingPolls / 2; ++poll) keys += p.readKey();
  return keys;
}

// A screen of blanks in the normal colours, with a text on row 1; the
// text's first character blinks if asked.
inline ScreenSnapshot screenWith(const std::string& text, bool blinking = false) {
  ScreenSnapshot cells{};
  for (std::size_t at = 0; at < cells.size(); at += 2) {
    cells[at] = ' ';
    cells[at + 1] = 0x1F;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    cells[cellIndex(1, static_cast<int>(i) + 1)] = static_cast<std::uint8_t>(text[i]);
  }
  if (blinking) cells[cellIndex(1, 1) + 1] |= 0x80;
  return cells;
}

}  // namespace kez::test
