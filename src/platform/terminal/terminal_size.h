// The terminal's size: as it reports it, or where it reports none (a serial
// line, say) as LINES and COLUMNS or its terminfo entry give it; and the
// request to grow that most terminals, opening at 80 x 24, are made, with
// the one that shrinks a terminal that grew back when the game ends.
#pragma once

#include <string>

#include "platform/terminal/terminal_session.h"

namespace kez {

// The size to take while the terminal reports none: LINES and COLUMNS, or
// else the size its terminfo entry gives. A terminal that reports its size
// is taken at its word, whatever they say. False with the reason in
// `error` when no size is to be had.
bool findTerminalSize(TerminalSession& s, std::string& error);

// Reads the terminal's size into the session, and whether it is known to be
// the terminal's; true when it changed.
bool updateTerminalSize(TerminalSession& s);

// Asks a terminal smaller than the screen (the xterm window-size request)
// for room for the whole screen. Terminals that cannot grow ignore it.
void askToGrow(TerminalSession& s);

// The request that gives a terminal that grew at our request its size
// back, "" when there is none to make; `rows` becomes the rows it will have.
std::string shrinkingBack(TerminalSession& s, int& rows);

}  // namespace kez
