// The bytes that show cells on the terminal, from its terminfo codes. The
// writer keeps what the terminal will be in once they are sent, the colours
// and attributes set and the cursor's place, so that each is sent only when
// it changes, from one refresh to the next as within one.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/terminal_codes.h"

namespace kez {

// How the terminal shows the characters written next.
struct TerminalLook {
  int foreground = -1;  // a terminal colour number; -1: the terminal's own
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool lineDrawing = false;  // the VT100 line-drawing set is in use
  bool operator==(const TerminalLook&) const = default;
};

struct TerminalWriter {
  TerminalCodes codes;
  int rows = 0;  // the terminal's size
  int columns = 0;
  std::string bytes;  // not yet sent
  bool lookKnown = false;
  TerminalLook look;
  int row = -1;  // the cursor, from 0; -1: not known
  int column = -1;
};

// Something else wrote to the terminal: nothing is known of its state.
void forgetTerminalState(TerminalWriter& w);

// The whole terminal cleared in its own colours.
void clearTerminal(TerminalWriter& w);

// One cell at row and column (from 0) in the look, its character as the
// bytes to send. A cell that cannot be written without scrolling the
// terminal (its last cell, where writing there wraps at once) is left out.
void writeCell(TerminalWriter& w, int row, int column, const TerminalLook& look,
               std::string_view character);

// Text in the terminal's own colours from row and column (from 0) on.
void writeText(TerminalWriter& w, int row, int column, std::string_view text);

}  // namespace kez
