// The terminal written through a descriptor of its own that never blocks:
// while the terminal takes no output (its output stopped, its reader
// frozen), the game waits for it to take more, and a signal that ends the
// program still ends it at once. Where no descriptor of its own can be had
// (too many files open), the output is written as it is, shared with the
// shell and blocking, its flags never touched: the game waits until the
// terminal says it takes output before each write, and a signal cuts short
// a write the terminal stopped taking halfway.
#pragma once

#include <string>

#include "platform/terminal/terminal_session.h"

namespace kez {

// Why a descriptor could not be had, the limit named where it was reached.
std::string descriptorTrouble(int error);

// The terminal opened again for writing alone, never blocking, so that the
// shell's description of it keeps its flags; where it cannot be opened
// again (no descriptor free, no name), the output itself as it is.
void openWriting(TerminalSession& s);

// The descriptor opened for writing closed.
void closeWriting(TerminalSession& s);

// Writes the bytes to the terminal, all of them, waiting while it takes
// none; a signal that ends the program ends it there. Bytes the terminal
// refuses (it has gone away) are dropped.
void writeToTerminal(TerminalSession& s, const std::string& bytes);

// The terminal's bell, or its visible bell where it has no other.
void ringTerminalBell(TerminalSession& s);

}  // namespace kez
