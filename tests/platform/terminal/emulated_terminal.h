// A terminal emulated in memory (libvterm, an xterm-like emulator that
// knows nothing of the game), fed the bytes the screen output makes, and
// the cells it then shows compared with the cells the game asked for.
#pragma once

#include <string>
#include <string_view>

#include "platform/cells.h"
#include "platform/terminal/screen_output.h"

struct VTerm;

namespace kez::test {

// What the emulator shows in one cell.
struct EmulatedCell {
  char32_t character = U' ';
  int foreground = -1;  // the colour index, -1 the terminal's own
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class EmulatedTerminal {
 public:
  EmulatedTerminal(int rows, int columns, bool utf8);
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  void feed(std::string_view bytes);
  EmulatedCell cell(int row, int column) const;  // from 0
  std::string rowText(int row) const;            // UTF-8, trailing blanks cut
  int scrolledLines() const { return scrolled_; }
  int cursorRow() const;  // from 0
  int cursorColumn() const;

 private:
  VTerm* vt_;
  int rows_;
  int columns_;
  int scrolled_ = 0;
};

// The emulator's cell that shows a game cell as `out` means it to be shown.
EmulatedCell expectedCell(const ScreenOutput& out, int character, int attribute);

// The cells of the game's screen that the emulator does not show as they
// should be, one line each ("row 3, column 7: ..."), at most `limit` of them;
// "" when every cell is right.
std::string differingCells(const EmulatedTerminal& terminal, const ScreenOutput& out,
                           const ScreenSnapshot& cells, int limit = 8);

}  // namespace kez::test
