// The screen as text for a player who cannot see it, made from the cells
// alone: which screen is shown, what it says now (the table's message area,
// or the whole of any other screen) and all of it on request. What a
// screen says anew from one look to the next is what a screen reader
// announces.
#pragma once

#include <string>
#include <vector>

#include "platform/cells.h"
#include "screen/table_reading.h"

namespace kez {

enum class ScreenKind {
  table,
  help,
  scoresheet,
  text,  // any other: the options screen, the opening picture, the end of a hand, the boss screen
};

struct ScreenReading {
  ScreenKind kind = ScreenKind::text;
  std::vector<SaidLine> said;  // what it says: the message area, or every line of another screen
  std::vector<std::string> whole;  // all of it: on the table its messages, then its areas
};

ScreenKind screenKindOf(const ScreenSnapshot& cells);

ScreenReading readScreen(const ScreenSnapshot& cells);

// What the screen now says that it did not before, in order: every line
// when the two are different screens; otherwise each line new or changed
// at its place, of a line that went on from what it said only the rest,
// and nothing of a line that only lost its end. A step of the spinner
// changes nothing.
std::vector<std::string> newlySaid(const ScreenReading& before, const ScreenReading& now);

}  // namespace kez
