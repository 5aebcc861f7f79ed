// The platform on a real terminal: the cells shown in the terminal's own
// codes, at most once a frame and never later than the player needs them
// (the platform core's pacing), keys and the mouse read from the
// terminal's bytes, every wait spent in the kernel.
//
// Keys typed ahead wait in a buffer of 15, as on the PC; a key typed while
// it is full is dropped with a beep (once for a run of them), and the
// terminal is read on meanwhile, so that a paste drains at once instead of
// feeding the game for as many pauses as it has keys.
//
// The cursor is never shown, but after every refresh it is left where the
// console's position is, right after the prompt while the game waits, for
// screen readers and braille displays that follow it.
//
// A game waiting for its player is not woken: the terminal's input, a
// signal or the next deadline (a pause's end, a frame due, the blink where
// the terminal cannot blink) end each wait. A resize comes as SIGWINCH;
// only a terminal that is not the program's controlling terminal, which
// sends it none, has its size looked at, once a second.
//
// While the terminal is too small for the screen the game is held: its
// size message stays, and no key, click, pause, spinner step or poll
// returns to the game until the whole screen is shown again. Keys and
// clicks made meanwhile are dropped: nothing of the game was there to aim
// them at. A pause goes on afterwards for the time it had left. Q, q and
// Escape end the game there, with status 0, for a terminal that cannot
// grow; Ctrl-C ends it as everywhere.
//
// Ctrl-L repaints the whole terminal at any time, as full-screen programs
// do after something else wrote to it; the game never sees the key.
#pragma once

#include <string>
#include <vector>

#include "platform/core/platform_core.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/mouse_reports.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_session.h"

namespace kez {

// The key that repaints the terminal: Ctrl-L.
constexpr char repaintKey[] = "\x0c";

// How often a terminal that sends no SIGWINCH has its size looked at.
constexpr int unsignalledSizeLookMilliseconds = 1000;

class TerminalPlatform : public PlatformCore {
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

  void noteCursor(int row, int column) override;
  void beep() override;
  int secondsSinceMidnight() override;
  bool pointerPresent() override;
  std::string pointerVersion() override;
  PointerReading readPointer() override;
  void setPointerShown(bool shown) override;
  void resetPointer() override;

 protected:
  long long nowMicroseconds() override;
  void takeInput(long long wait) override;
  void drawFrame(const ScreenSnapshot& frame, const CellSet& damage) override;

 private:
  void readTerminal(long long wait);
  void holdWhileTooSmall();
  void takeEvents(const std::vector<InputEvent>& events);
  void takeTerminalKey(std::string key);
  void repaint();
  [[noreturn]] void leave();
  void serveSignals();
  void fitToTerminal();
  void sendScreenBytes();

  TerminalSession session_;
  TerminalScreen screen_;
  InputDecoder decoder_;
  ReportedCell lastReport_;
  bool resizeSignalled_ = true;  // SIGWINCH tells of a resize (a controlling terminal)
  bool refusing_ = false;        // the last key typed found the buffer full
  bool holding_ = false;         // the game is held while the terminal is too small
  long lastDecodeMilliseconds_ = 0;
};

}  // namespace kez
