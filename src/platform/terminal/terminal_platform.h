// The platform on a real terminal: the cells shown in the terminal's own
// codes, at most once a frame and never later than the player needs them
// (frame_pacing.h), keys and the mouse read from the terminal's bytes, every
// wait spent in the kernel.
//
// Keys typed ahead wait in a buffer of 15, as on the PC; a key typed while
// it is full is dropped with a beep (once for a run of them), and the
// terminal is read on meanwhile, so that a paste drains at once instead of
// feeding the game for as many pauses as it has keys.
//
// While the terminal is too small for the screen the game is held: its
// size message stays, and no key, click, pause, spinner step or poll
// returns to the game until the whole screen is shown again. Keys and
// clicks made meanwhile are dropped: nothing of the game was there to aim
// them at. A pause goes on afterwards for the time it had left.
#pragma once

#include <string>

#include "platform/core/idle_polls.h"
#include "platform/core/key_buffer.h"
#include "platform/platform.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/mouse_reports.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_session.h"

namespace kez {

class TerminalPlatform : public Platform {
 public:
  TerminalPlatform() = default;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;
  ~TerminalPlatform() override { close(); }

  // Takes over the terminal. On failure returns false with one line in
  // `error` saying why, and the terminal is left as it was.
  bool open(std::string& error);

  // Gives the terminal back as it was; safe to call again.
  void close();

  // Sends every cell at every refresh, not only the changed ones (to
  // measure what the difference saves).
  bool repaintEverything = false;

  void present(const ScreenSnapshot& cells) override;
  std::string readKey() override;
  void pause(int seconds) override;
  void sleepMilliseconds(int milliseconds) override;
  void beep() override;
  int secondsSinceMidnight() override;
  bool pointerPresent() override;
  std::string pointerVersion() override;
  PointerReading readPointer() override;
  void setPointerShown(bool shown) override;
  void movePointer(int row, int column) override;
  void resetPointer() override;

 private:
  void takeInput(int waitMilliseconds);
  void readTerminal(int waitMilliseconds);
  void holdWhileTooSmall();
  void takeEvents(const std::vector<InputEvent>& events);
  void takeKey(std::string key);
  void serveSignals();
  void fitToTerminal();
  ScreenSnapshot cellsToShow() const;
  void offerCells();
  void sendScreenBytes();
  void waitFor(long milliseconds, bool endOnKey);
  void pollFindsNothing();

  TerminalSession session_;
  TerminalScreen screen_;
  InputDecoder decoder_;
  PointerState pointer_;
  KeyBuffer keys_;             // typed ahead, at most 15 as on the PC
  bool refusing_ = false;      // the last key typed found the buffer full
  long keysArrived_ = 0;       // keys taken from the terminal since the start
  bool holding_ = false;       // the game is held while the terminal is too small
  long heldMilliseconds_ = 0;  // how long it has been held since the start
  long lastDecodeMilliseconds_ = 0;
  IdlePolls idlePolls_;
  ScreenSnapshot cells_{};     // as the game last presented them
  bool presented_ = false;
  bool pointerShown_ = false;
};

}  // namespace kez
