// The terminal written through a descriptor of its own that never blocks:
// while the terminal takes no output (its output stopped, its reader
// frozen), the game waits for it to take more, and a signal that ends the
// program still ends it at once.
#pragma once

#include <string>

#include "platform/terminal/terminal_session.h"

namespace kez {

// Why a descriptor could not be had, the limit named where it was reached.
std::string descriptorTrouble(int error);

// The terminal opened again for writing alone, never blocking, so that the
// shell's descriptor keeps its flags; where it cannot be opened again (no
// descriptor free, no name), the output itself is made non-blocking until
// the terminal is given back. False with the reason in `error`.
bool openWriting(TerminalSession& s, std::string& error);

// The descriptor for writing closed, or the output's flags put back.
void closeWriting(TerminalSession& s);

// Writes the bytes to the terminal, all of them, waiting while it takes
// none; a signal that ends the program ends it there. Bytes the terminal
// refuses (it has gone away) are dropped.
void writeToTerminal(TerminalSession& s, const std::string& bytes);

// The terminal's bell, or its visible bell where it has no other.
void ringTerminalBell(TerminalSession& s);

}  // namespace kez
