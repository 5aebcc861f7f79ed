#include "platform/terminal/terminal_writer.h"

#include <algorithm>

#include "platform/terminal/code_costs.h"
#include "platform/terminal/cursor_moves.h"
#include "platform/terminal/look_codes.h"
#include "platform/terminal/repeats.h"
#include "platform/terminal/run_planning.h"

namespace kez {

namespace {

// A cell whose contents are not known: it matches no cell wanted.
const TerminalCell unknownCell = [] {
  TerminalCell cell;
  cell.size = 0;
  return cell;
}();

}  // namespace

TerminalCell terminalCell(const TerminalCodes& codes, TerminalLook look,
                          std::string_view character) {
  TerminalCell cell;
  look = showable(codes, look);
  cell.size = static_cast<std::uint8_t>(std::min<std::size_t>(character.size(), cell.bytes.size()));
  std::copy_n(character.begin(), cell.size, cell.bytes.begin());
  cell.blank = character == " " && !look.reverse;
  if (cell.blank) {
    cell.look = TerminalLook{};
    cell.look.background = look.background;
  } else {
    cell.look = look;
  }
  return cell;
}

void startTerminalWriter(TerminalWriter& w, const TerminalCodes& codes) {
  w.codes = codes;
  w.filled = FilledCodes{};
  w.filled.normal = sgrCodeOf(codes.normal);
  w.filled.bold = sgrCodeOf(codes.bold);
  w.filled.blink = sgrCodeOf(codes.blink);
  w.filled.reverse = sgrCodeOf(codes.reverse);
  w.filled.canRepeat = repeatsAnyCharacter(codes);
  forgetTerminalState(w);
}

void setTerminalArea(TerminalWriter& w, int rows, int columns, int areaRow, int areaColumn,
                     int areaRows, int areaColumns) {
  w.rows = rows;
  w.columns = columns;
  w.areaRow = areaRow;
  w.areaColumn = areaColumn;
  w.areaRows = areaRows;
  w.areaColumns = areaColumns;
  w.filled.moves.clear();  // kept by their place in the terminal
  w.filled.moveCosts.clear();
  forgetTerminalState(w);
}

void forgetTerminalState(TerminalWriter& w) {
  w.lookKnown = false;
  w.row = w.column = -1;
  w.wrapped = false;
  w.shown.assign(static_cast<std::size_t>(w.areaRows * w.areaColumns), unknownCell);
}

void clearTerminal(TerminalWriter& w, const TerminalCell& fill) {
  bool wholeArea =
      w.areaRow == 0 && w.areaColumn == 0 && w.areaRows == w.rows && w.areaColumns == w.columns;
  bool inColour = erasable(w, fill) && w.codes.backColourErase && wholeArea;
  TerminalCell left;  // a blank in the terminal's own colours
  if (inColour) {
    setLook(w, lookFor(w, fill));
    left = fill;
  } else {
    setLook(w, TerminalLook{});
  }
  w.bytes += w.codes.clear;
  bool cleared = !w.codes.clear.empty();
  w.row = w.column = cleared ? 0 : -1;
  w.wrapped = false;
  w.shown.assign(w.shown.size(), cleared ? left : unknownCell);
}

void writeText(TerminalWriter& w, int row, int column, std::string_view text) {
  if (row < 0 || row >= w.rows) return;
  for (char c : text) {
    if (column >= w.columns) return;
    if (column >= 0) {
      TerminalCell cell = terminalCell(w.codes, TerminalLook{}, std::string_view(&c, 1));
      Move move = planMove(w, placeOf(w), w.look, w.lookKnown, row, column, nullptr, true);
      applyMove(w, move, row, column, nullptr);
      setLook(w, lookFor(w, cell));
      if (row == w.rows - 1 && column == w.columns - 1) {
        writeLastCell(w, cell);
      } else {
        w.bytes += c;
        advanceCursor(w, 1);
        if (w.wrapped) w.row = -1;  // text of its own rows: the next goes there by a move
      }
    }
    ++column;
  }
}

}  // namespace kez
