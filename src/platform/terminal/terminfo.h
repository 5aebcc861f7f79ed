// The terminal's terminfo entry, read through ncurses' terminfo calls alone
// (setupterm and the readers of its capabilities; none of its screens,
// whose size grows with the terminal's). The one place that includes
// ncurses' headers, whose macros name ordinary words.
#pragma once

#include <string>

namespace kez {

// Reads the entry of the terminal type, for the terminal on `fd`, for the
// calls below until it is let go. On failure `status` is setupterm's: below
// 0 when no terminfo database is found, 0 when the type is not in it.
bool useTerminfoEntry(const char* type, int fd, int& status);

// Lets go of the entry read last, if there is one.
void releaseTerminfoEntry();

// A string capability without its padding ($<...>; the bytes are written
// without the library), "" when the terminal has none.
std::string terminfoString(const char* name);

// A numeric capability, 0 when the terminal has none.
int terminfoNumber(const char* name);

// A boolean capability.
bool terminfoFlag(const char* name);

// A code with its parameters filled in ("" for a code the terminal lacks).
std::string withParameters(const std::string& code, int first, int second = 0);

// The version of ncurses, as it names itself.
std::string cursesVersion();

}  // namespace kez
