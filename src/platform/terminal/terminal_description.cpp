/*
 * Turns the terminfo entry for TERM into byte strings kept in the session. readTerminalDescription
 * loads the entry and, once it proves usable, copies its strings into the TerminalSession;
 * leavingBytes later joins some of them into one restoring string. That join still looks up the
 * cursor move in the loaded entry, so it must run before releaseTerminalDescription. escapeDelay
 * needs no entry, just the environment.
 */
#include "platform/terminal/terminal_description.h"

#include <algorithm>
#include <cstdlib>

#include "platform/terminal/input_decoder.h"
#include "platform/terminal/terminfo.h"

namespace kez {

namespace {

// The terminal's own colours, then the screen cleared in them: a terminal
// without an alternate screen is left blank, not in the game's colours.
std::string clearInDefaultColours() { return terminfoString("sgr0") + terminfoString("clear"); }

// The cursor moved to a row and column, from 0.
std::string movedTo(int row, int column) {
  return withParameters(terminfoString("cup"), row, column);
}

}  // namespace

bool readTerminalDescription(TerminalSession& s, std::string& error) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set: set it to your terminal's type, for example TERM=xterm-256color";
    return false;
  }
  int status = 0;
  if (!useTerminfoEntry(term, s.outputFd, status)) {
    if (status < 0) {
      error = std::string("no terminfo database is found here to look up the terminal type \"") +
              term + "\" (TERM): install ncurses-base, or set TERMINFO to where one is";
    } else {
      error = std::string("the terminal type \"") + term +
              "\" (TERM) is unknown here: set TERM to one this system knows, for example "
              "xterm-256color";
    }
    return false;
  }
  if (terminfoString("cup").empty()) {
    // openTerminalSession returns at once on false, releasing nothing, so the entry loaded above
    // is let go here.
    releaseTerminfoEntry();
    error = std::string("the terminal type \"") + term +
            "\" (TERM) cannot place the cursor: Kez needs a full-screen terminal";
    return false;
  }
  s.mouseSupported = !terminfoString("kmous").empty();
  s.entering = terminfoString("smcup") + terminfoString("rmir") + terminfoString("civis");
  s.clearing = clearInDefaultColours();
  s.leaving = terminfoString("cnorm") + terminfoString("rmcup");
  s.ringing = terminfoString("bel");
  if (s.ringing.empty()) s.ringing = terminfoString("flash");
  return true;
}

void releaseTerminalDescription() { releaseTerminfoEntry(); }

std::string leavingBytes(const TerminalSession& s, bool mouseMayBeOn, int rows) {
  // The move follows the clearing, which homes the cursor. Rows count from 0: 24 rows give row 23,
  // and 0 rows stay at row 0.
  return (mouseMayBeOn ? std::string(mouseReportingOff) : std::string()) + s.clearing +
         movedTo(std::max(rows - 1, 0), 0) + s.leaving;
}

int escapeDelay() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return defaultEscapeDelayMilliseconds;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // The whole text must be a number: "50ms" stops at "m" and gives the default. 0 is accepted, and
  // a number too big for long comes back as LONG_MAX, caught by the upper bound.
  if (*end != '\0' || value < 0 || value > 10000) return defaultEscapeDelayMilliseconds;
  return static_cast<int>(value);
}

}  // namespace kez
