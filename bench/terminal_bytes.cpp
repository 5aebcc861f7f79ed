#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include "terminal_bytes.h"

#include <curses.h>
#include <term.h>
#undef columns
#undef lines
#include <sys/stat.h>

#include <clocale>
#include <cstdio>

#include "platform/terminal/screen_output.h"

namespace kez::bench {

namespace {

long fileSize(std::FILE* file) {
  std::fflush(file);
  struct stat status {};
  if (fstat(fileno(file), &status) != 0) return -1;
  return static_cast<long>(status.st_size);
}

// The output modes the terminal session sets that change what is sent.
void setOutputModes() {
  nonl();
  leaveok(stdscr, TRUE);
  typeahead(-1);
  curs_set(0);
}

}  // namespace

TerminalBytes terminalBytes(const PresentStream& stream, const char* terminalType, bool everyCell,
                            CellOrder order) {
  TerminalBytes result;
  std::setlocale(LC_ALL, "C.UTF-8");
  std::FILE* output = std::tmpfile();
  std::FILE* input = std::fopen("/dev/null", "r");
  SCREEN* screen =
      output != nullptr && input != nullptr ? newterm(terminalType, output, input) : nullptr;
  if (screen == nullptr) {
    result.error = std::string("no terminal of type ") + terminalType + " could be set up";
  } else {
    setOutputModes();
    ScreenOutput out;
    startScreenOutput(out, true, screenRows, screenColumns);
    out.order = order;
    ScreenSnapshot cells{};
    long sent = fileSize(output);  // the terminal's setup
    for (long k = 0; k < stream.presents(); ++k) {
      applyPresent(stream, k, cells);
      showCells(out, cells, everyCell);
      sent += static_cast<long>(takeScreenBytes(out).size());
    }
    result.bytes = sent;
    endwin();
    delscreen(screen);
  }
  if (input != nullptr) std::fclose(input);
  if (output != nullptr) std::fclose(output);
  return result;
}

bool useTerminalType(const char* terminalType) {
  int status = 0;
  return setupterm(terminalType, fileno(stdout), &status) == OK;
}

std::size_t startAndShow(const ScreenSnapshot& cells) {
  ScreenOutput out;
  startScreenOutput(out, true, screenRows, screenColumns);
  showCells(out, cells, false);
  return takeScreenBytes(out).size();
}

}  // namespace kez::bench
