// The bytes that show cells on the terminal, from its terminfo codes. The
// writer keeps what the terminal will be in once they are sent: the
// colours and attributes set, the cursor's place, and the cells it shows
// in the area the screen is drawn in. From that it sends each row's
// changes the cheapest way its codes allow: runs of one character
// repeated or erased (run_planning.h, repeats.h), colours set in one
// sequence and only where they show (look_codes.h), and the cursor moved
// by whichever of its moves (or rewriting the cells already right on the
// way) costs the fewest bytes (cursor_moves.h, code_costs.h); a refresh
// sends the cells in the shorter of two orders (refresh_orders.h).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal_codes.h"

namespace kez {

// How the terminal shows the characters written next.
struct TerminalLook {
  std::int16_t foreground = -1;  // a terminal colour number; -1: the terminal's own
  std::int16_t background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool lineDrawing = false;  // the VT100 line-drawing set is in use
  bool operator==(const TerminalLook&) const = default;
};

// One cell as the terminal shows it: the bytes of its character and its
// look. A blank (a space, not reversed) shows its background alone, so its
// look keeps only that: the foreground, bold, blink and line drawing set
// when it is written do not count. A size of 0 is a cell not known, which
// matches none.
struct TerminalCell {
  std::array<char, 4> bytes{' ', 0, 0, 0};
  std::uint8_t size = 1;
  bool blank = true;
  TerminalLook look;
  bool operator==(const TerminalCell& other) const {
    return size == other.size && blank == other.blank && look == other.look &&
           std::memcmp(bytes.data(), other.bytes.data(), bytes.size()) == 0;
  }
};

// The cell of a character (its bytes as sent, 1 to 4 of them) in a look,
// less the attributes the terminal cannot show with colours.
TerminalCell terminalCell(const TerminalCodes& codes, TerminalLook look,
                          std::string_view character);

// A code and, where it is one SGR sequence (ESC [ numbers m), its numbers
// and whatever comes before and after them, so that several such codes
// can be sent as one sequence.
struct SgrCode {
  std::string code;
  bool sgr = false;
  std::string before, numbers, after;
};

// A cursor move filled in, and the cell it goes to (row x columns + column).
struct FilledMove {
  long key = -1;
  std::string code;
};

// Codes with parameters, filled in the first time each is used.
struct FilledCodes {
  std::vector<FilledMove> moves;        // cup, by the cell it goes to
  std::vector<std::uint8_t> moveCosts;  // its length, for each cell of the area (0: not yet known)
  std::vector<std::string> upBy, downBy, leftBy, rightBy, toColumn, toRow;
  std::vector<std::string> erase;        // ech
  std::vector<std::string> repeatAfter;  // what follows a character in rep
  std::vector<SgrCode> foreground, background;
  SgrCode normal, bold, blink, reverse;
  bool canRepeat = false;  // rep is the character and then a code of its own
  std::string none;        // no code
  SgrCode noColour;
};

struct TerminalWriter {
  TerminalCodes codes;
  FilledCodes filled;
  int rows = 0;  // the terminal's size
  int columns = 0;
  std::string bytes;  // not yet sent
  bool lookKnown = false;
  TerminalLook look;
  // The cursor, from 0; -1: not known. After the last column of a row is
  // written, `wrapped` says that the next character goes to the start of
  // the next row; the cursor's own place is then not known.
  int row = -1;
  int column = -1;
  bool wrapped = false;
  // The area whose cells the writer keeps (the screen's place in the
  // terminal), and what the terminal shows there; empty when not known.
  int areaRow = 0;
  int areaColumn = 0;
  int areaRows = 0;
  int areaColumns = 0;
  std::vector<TerminalCell> shown;
};

// Takes the terminal's codes; nothing is known of its state yet.
void startTerminalWriter(TerminalWriter& w, const TerminalCodes& codes);

// The terminal's size and the area within it whose cells are kept.
void setTerminalArea(TerminalWriter& w, int rows, int columns, int areaRow, int areaColumn,
                     int areaRows, int areaColumns);

// Something else wrote to the terminal: nothing is known of its state.
void forgetTerminalState(TerminalWriter& w);

// The whole terminal cleared. Where the terminal erases in the background
// colour set and the area fills it, it is cleared to `fill`'s background;
// otherwise in its own colours. The area then shows what the clear left.
void clearTerminal(TerminalWriter& w, const TerminalCell& fill = TerminalCell{});

// Text in the terminal's own colours from row and column (from 0) on, as
// much of it as falls inside the terminal.
void writeText(TerminalWriter& w, int row, int column, std::string_view text);

}  // namespace kez
