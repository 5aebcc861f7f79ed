// What the terminal's terminfo entry (for the type in TERM) and the
// environment say of it for the session: whether it is one the game can
// run in, the bytes that enter and leave the game's screen, the bell, and
// how long a lone Escape waits (ESCDELAY).
#pragma once

#include <string>

#include "platform/terminal/terminal_session.h"

namespace kez {

// Mouse reporting with motion (any-event tracking) in SGR form, on and off.
constexpr char mouseReportingOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char mouseReportingOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// Reads the terminal's entry for the type in TERM, and from it the bytes
// that enter and leave the game's screen; the entry stays for the screen's
// codes until it is let go. A type without an entry, or one that cannot
// place the cursor, gets one line saying so in `error`.
bool readTerminalDescription(TerminalSession& s, std::string& error);

// The terminfo entry let go, once the terminal is given back.
void releaseTerminalDescription();

// What undoes the game's setup of the terminal of that many rows: mouse
// reporting off (where it may be on), the screen cleared, the cursor at
// its bottom left, where a terminal without an alternate screen has the
// shell go on, shown, and the main screen back.
std::string leavingBytes(const TerminalSession& s, bool mouseMayBeOn, int rows);

// ESCDELAY, when the player has set it, is how long a lone Escape waits.
int escapeDelay();

}  // namespace kez
