// The headless platform: scripted keys and pointer events, a virtual clock,
// counted beeps and the presented cells kept for inspection. Every test, the
// fuzzers and the simulator run the game on it.
//
// Scripted events are either timed (they happen at a moment of the virtual
// clock) or untimed (they happen as soon as the game waits for input, as a
// player types in answer to what the screen shows). The game waits when it
// polls the keyboard or the pointer many times in a row with no time passing,
// or when it pauses for 0 seconds.
//
// When the game waits and no scripted event can ever come, the idle handler
// (a test driver playing Player 1) may script more. If it scripts nothing,
// the run ends. A run is the game, or a routine of it, started by
// runHeadless, which returns why it ended; the platform leaves the game's
// routines at once from inside the wait, so the game itself never sees the
// end of a run.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/layout_keys.h"
#include "platform/core/pc_keys.h"
#include "platform/platform.h"

namespace kez {

// Why a headless run ended.
enum class HeadlessEnd {
  returned,        // the routine returned by itself
  scriptRanOut,    // the game waited for input and the script had no more
  scriptMismatch,  // the game waited for one kind of input, the script held another
  pastTimeLimit,   // virtual time went past maxVirtualMilliseconds
};

struct HeadlessOutcome {
  HeadlessEnd end = HeadlessEnd::returned;
  std::string why;  // unless returned: what the game waited for, and the screen it showed
};

struct ScriptedEvent {
  bool isKey = true;
  std::string key;    // for a key: one character, or NUL + scan code
  std::string typed;  // and as its label typed it, where typedDiffers
  bool typedDiffers = false;
  PointerReading pointer;    // for a pointer event: the new position and buttons
  long atMilliseconds = -1;  // -1: untimed
  bool pressed = false;      // an untimed key that has ended a pause of 0 seconds
};

class HeadlessPlatform : public Platform {
 public:
  // Scripting. Untimed unless a time is given.
  void typeKeys(std::string_view keys);  // each character one key
  void typeKey(std::string key);         // one key, e.g. extendedKey(59)
  void typeKeyAt(long milliseconds, std::string key);
  // A key of a keyboard with a layout: read as a command or a number and as
  // typed text each its own way (layout_keys.h).
  void typeLayoutKey(PcKey key);
  void movePointerTo(int row, int column);  // a pointer move with no button change
  void pressButtons(int row, int column, int buttons);
  void releaseButtons(int row, int column);
  void click(int row, int column, int buttons = leftButtonBit);  // press, then release
  void setIdleHandler(std::function<void(HeadlessPlatform&)> handler);
  // Called with the cells at every present.
  void setPresentObserver(std::function<void(const ScreenSnapshot&)> observer);
  // Called at the start of every pause, with the cells presented.
  void setPauseObserver(std::function<void(HeadlessPlatform&, int seconds)> observer);
  bool scriptEmpty() const { return events_.empty(); }
  std::size_t scriptedEventsLeft() const { return events_.size(); }

  // The virtual time past which a runaway run ends (0: none).
  long maxVirtualMilliseconds = 0;

  // The pointer source: present or not, and its version text.
  bool pointerDriverPresent = false;
  std::string pointerDriverVersion = "6.26";

  // What the game waits for while the idle handler runs: "a key",
  // "a click or a key" or "a key to end a pause of 0 seconds".
  std::string waitingFor;

  // What the game did, for the tests to see.
  long nowMilliseconds = 0;
  int startSecondsSinceMidnight = 0;
  int beeps = 0;
  int presents = 0;
  int pauses = 0;
  int pointerResets = 0;
  int gamesEnded = 0;  // the game's notes that a game has ended
  bool pointerIsShown = false;
  PointerReading pointer;      // where the pointer is and what it holds
  ScreenSnapshot presented{};  // the cells as last presented

  // Platform
  void noteChangedRows(RowSet rows) override;
  void present(const ScreenSnapshot& cells) override;
  std::string readKey() override;
  std::string readTypedKey() override;
  void pause(int seconds) override;
  void sleepMilliseconds(int milliseconds) override;
  void beep() override;
  void gameEnded() override { ++gamesEnded; }
  int secondsSinceMidnight() override;
  bool pointerPresent() override;
  std::string pointerVersion() override;
  PointerReading readPointer() override;
  void setPointerShown(bool shown) override;
  void movePointer(int row, int column) override;
  void resetPointer() override;

 private:
  bool available(const ScriptedEvent& e) const;
  std::string nextKey(bool typed);
  bool pollFindsNothing(const char* what);
  void askIdleHandler(const char* waitingFor);
  void advanceTo(long milliseconds);
  [[noreturn]] void end(HeadlessEnd end, const std::string& why);
  friend HeadlessOutcome runHeadless(HeadlessPlatform&, const std::function<void()>&);

  std::deque<ScriptedEvent> events_;
  std::function<void(HeadlessPlatform&)> idleHandler_;
  std::function<void(HeadlessPlatform&, int)> pauseObserver_;
  std::function<void(const ScreenSnapshot&)> presentObserver_;
  int idlePolls_ = 0;
  RowSet rowsToCopy_ = allRows;  // the rows the next present changes
  bool running_ = false;         // inside runHeadless
  HeadlessOutcome outcome_;
};

// Runs the routine (the game from start-up, or one of its routines) on the
// platform until it returns or the platform ends the run.
HeadlessOutcome runHeadless(HeadlessPlatform& platform, const std::function<void()>& routine);

// The presented cells as text, one line a row, CP437 shown as Unicode.
std::string screenAsText(const ScreenSnapshot& cells);

}  // namespace kez
