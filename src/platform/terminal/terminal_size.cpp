#include "platform/terminal/terminal_size.h"

#include <sys/ioctl.h>

#include <climits>
#include <cstdlib>

#include "platform/terminal/terminal_giving_back.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminfo.h"

namespace kez {

namespace {

// The largest size a terminal can report; LINES and COLUMNS beyond it are
// a mistake.
constexpr long largestSide = USHRT_MAX;

// A whole number from the environment, 0 when it is not set or not one.
long environmentNumber(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  return *end == '\0' && value > 0 ? value : 0;
}

}  // namespace

bool findTerminalSize(TerminalSession& s, std::string& error) {
  long rows = environmentNumber("LINES");
  long columns = environmentNumber("COLUMNS");
  s.defaultGiven = rows != 0 && columns != 0;
  if (!s.defaultGiven) {
    // The entry's own size, or ncurses' guess of 80 x 24 where it has none:
    // not the terminal's.
    rows = terminfoNumber("lines");
    columns = terminfoNumber("cols");
  }
  if (rows <= largestSide && columns <= largestSide) {
    s.rowsByDefault = static_cast<int>(rows);
    s.columnsByDefault = static_cast<int>(columns);
  }
  updateTerminalSize(s);
  if (s.rows > 0 && s.columns > 0) return true;
  if (rows > largestSide || columns > largestSide) {
    error = "it reports no size, and LINES and COLUMNS give " + std::to_string(columns) + " x " +
            std::to_string(rows) + ", more than a terminal can have (at most " +
            std::to_string(largestSide) + " x " + std::to_string(largestSide) + ")";
  } else {
    error =
        "it reports no size, and neither LINES and COLUMNS nor its terminfo entry give "
        "one: set LINES and COLUMNS to its rows and columns";
  }
  return false;
}

bool updateTerminalSize(TerminalSession& s) {
  winsize size{};
  int rows = s.rows;
  int columns = s.columns;
  if (ioctl(s.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
    s.sizeKnown = true;
  } else if (rows == 0) {
    rows = s.rowsByDefault;
    columns = s.columnsByDefault;
    s.sizeKnown = s.defaultGiven;
  }
  bool changed = rows != s.rows || columns != s.columns;
  s.rows = rows;
  s.columns = columns;
  if (changed) updateEmergencyBytes(s);
  return changed;
}

void askToGrow(TerminalSession& s) {
  if (s.rows >= 25 && s.columns >= 80) return;
  s.rowsAtStart = s.rows;
  s.columnsAtStart = s.columns;
  writeToTerminal(s, "\x1b[8;25;" + std::to_string(s.columns > 80 ? s.columns : 80) + "t");
  s.askedToGrow = true;
}

std::string shrinkingBack(TerminalSession& s, int& rows) {
  if (!s.askedToGrow) return "";
  s.askedToGrow = false;
  updateTerminalSize(s);
  rows = s.rows;
  if (s.rows != 25) return "";
  rows = s.rowsAtStart;
  return "\x1b[8;" + std::to_string(s.rowsAtStart) + ";" + std::to_string(s.columnsAtStart) + "t";
}

}  // namespace kez
