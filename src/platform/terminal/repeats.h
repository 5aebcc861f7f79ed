// A run of one character sent as the character and terminfo's rep, where
// the terminal has a rep that takes any character: what follows the
// character, filled in once, and how many cells of a run it can show.
#pragma once

#include <string>

#include "platform/terminal/terminal_writer.h"

namespace kez {

// rep is usable for any character when it is the character and then a
// code that repeats it.
bool repeatsAnyCharacter(const TerminalCodes& codes);

// What follows a character in rep to show it `count` times in all.
const std::string& repeatAfter(TerminalWriter& w, int count);

// Of `written` cells of one character written from `column` on, how many
// a repeat shows (the rest are written plainly); below 2 where a repeat
// is of no use.
int cellsRepeated(const TerminalWriter& w, const TerminalCell& cell, int column, int written);

}  // namespace kez
