// The one owner of the terminal: it checks that there is one, reads its
// terminfo entry (terminal_description.h), saves its modes, sets the
// game's on the alternate screen with the cursor hidden, turns mouse
// reporting on and off, and gives everything back in one restore that is
// safe to run twice.
//
// The terminal is written through a descriptor that never blocks
// (terminal_output.h). Giving the terminal back sets its modes first,
// which never waits, then offers it the restoring bytes for at most a
// fifth of a second (terminal_giving_back.h).
//
// Signals only set flags and wake the input wait (terminal_signals.h); the
// platform serves them between polls, through the calls below: a suspend
// (Ctrl-Z) with the terminal given back while stopped, a continue, and
// every signal that would end the program, which restores the terminal
// and then ends it as the signal would have.
#pragma once

#include <termios.h>

#include <string>

namespace kez {

struct TerminalSession {
  bool active = false;  // the terminal is set up for the game
  int inputFd = 0;
  int outputFd = 1;
  int writeFd = -1;             // the terminal opened again for writing, never blocking
  bool writeBlocks = false;     // writeFd is the output itself, which blocks (no other to be had)
  termios saved{};              // the modes to give back
  bool unicode = true;          // the locale takes UTF-8
  bool mouseSupported = false;  // the terminal reports the mouse
  bool mouseTracking = false;   // mouse reporting is on
  int rows = 0;                 // the terminal's size
  int columns = 0;
  int rowsAtStart = 0;  // the size it had before we asked it to grow
  int columnsAtStart = 0;
  bool askedToGrow = false;
  bool givenBack = false;  // stopped (Ctrl-Z) with the terminal given back
  int escapeDelayMilliseconds = 0;
  int rowsByDefault = 0;  // the size taken while the terminal reports none
  int columnsByDefault = 0;
  bool defaultGiven = false;  // ... given by LINES and COLUMNS, not terminfo's guess
  bool sizeKnown = false;     // the size is the terminal's, as it or LINES and COLUMNS say
  std::string entering;       // the alternate screen, the cursor hidden
  std::string clearing;       // the screen cleared in the terminal's own colours
  std::string leaving;        // the cursor shown, the main screen
  std::string ringing;        // the bell, or the visible one
};

// Sets the terminal up for the game. On failure returns false with one line
// saying why in `error`, and the terminal untouched.
bool openTerminalSession(TerminalSession& session, std::string& error);

// Gives the terminal back as it was. Safe to call twice, and when open failed.
void restoreTerminalSession(TerminalSession& session);

// Stops the program with the terminal given back, as Ctrl-Z asks; returns
// once it is continued in the foreground, with the terminal set up again
// (redraw it whole). Continued with an ending signal, the program ends
// there without touching the terminal.
void suspendTerminalSession(TerminalSession& session);

// After a continue not of our making: waits to be in the foreground, then
// sets the terminal's modes again.
void resumeTerminalSession(TerminalSession& session);

// Restores the terminal and ends the program by the signal.
[[noreturn]] void endBySignal(TerminalSession& session, int signal);

// The cursor hidden again and mouse reporting on again where it was, after
// something else wrote to the terminal.
void reassertTerminalModes(TerminalSession& session);

// Mouse reporting with motion (any-event tracking) in SGR form, or off.
void setMouseTracking(TerminalSession& session, bool on);

}  // namespace kez
