// Giving the terminal back without waiting on it: the restoring bytes
// offered for at most a fifth of a second, and what a signal handler needs
// to give it back with safe calls alone, armed while the terminal is the
// game's.
#pragma once

#include <cstddef>

#include "platform/terminal/terminal_session.h"

namespace kez {

// The bytes that give the terminal back, as far as it takes them without
// holding up the program: when it takes none of them for a while, what it
// has not read of the game's screen (cleared by these bytes anyway) is
// dropped, output stopped by flow control restarted, and they are offered
// once more. `blocks` for a descriptor that
// blocks, which is given a byte at a time, each once it takes output.
// Safe in a signal handler.
void giveBackBytes(int fd, bool blocks, const char* bytes, std::size_t length);

// All a signal handler needs to give the terminal of the session back.
void armEmergencyRestore(const TerminalSession& s);

// The bytes that undo the game's terminal setup made again (its size has
// changed), where the restore is armed.
void updateEmergencyBytes(const TerminalSession& s);

// The terminal is given back otherwise: the handlers leave it alone.
void disarmEmergencyRestore();

// Gives the terminal back from a signal handler, where it is armed: only
// safe calls, the modes first, since they never wait.
void emergencyRestore();

}  // namespace kez
