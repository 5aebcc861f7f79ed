// What each of the terminal's codes costs in bytes, and the codes with
// parameters filled in once, kept in the writer's FilledCodes: the cursor's
// moves (their cost worked out once for each cell of the area), moves and
// erases by so many cells, and the colours as SGR sequences that can be
// joined with others.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "platform/terminal/terminal_writer.h"

namespace kez {

// Codes with a parameter below this are kept once filled in.
constexpr int filledLimit = 256;
// The cost of a way the terminal has no code for.
constexpr int unreachable = std::numeric_limits<int>::max() / 8;

// A code with one parameter, filled in once when the parameter is small;
// a larger one is filled in each time, in the slot after the small ones.
const std::string& filledCode(std::vector<std::string>& cache, const std::string& code,
                              int parameter);

// The bytes a code costs, or unreachable when the terminal has none.
int costOf(const std::string& code);

// The cursor move to a cell, kept once filled in among the last few used.
const std::string& cursorMoveCode(TerminalWriter& w, int row, int column);

// What the cursor move to a cell costs; for the cells of the area it is
// worked out once.
int moveCost(TerminalWriter& w, int row, int column);

// A code and, where it is one SGR sequence (ESC [ numbers m), its numbers
// and whatever comes before and after them, such as a character set.
SgrCode sgrCodeOf(const std::string& code);

// The colour code for a terminal colour, filled in once.
const SgrCode& colourOf(TerminalWriter& w, bool foreground, int colour);

}  // namespace kez
