// The program on a terminal: the terminal opened, the whole game played on
// it, the terminal given back.
#pragma once

#include "platform/terminal/terminal_platform.h"

namespace kez {

// Returns the program's exit status: 1, after one line on standard error,
// when the terminal cannot be used.
int playInTerminal(TerminalPlatform& terminal);

}  // namespace kez
