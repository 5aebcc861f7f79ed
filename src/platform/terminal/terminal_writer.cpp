#include "platform/terminal/terminal_writer.h"

#include <algorithm>
#include <limits>

namespace kez {

namespace {

// Codes with a parameter below this are kept once filled in.
constexpr int filledLimit = 256;
// The cost of a way the terminal has no code for.
constexpr int unreachable = std::numeric_limits<int>::max() / 8;

// A cell whose contents are not known: it matches no cell wanted.
const TerminalCell unknownCell = [] {
  TerminalCell cell;
  cell.size = 0;
  return cell;
}();

// A code with one parameter, filled in once when the parameter is small;
// a larger one is filled in each time, in the slot after the small ones.
const std::string& filledCode(std::vector<std::string>& cache, const std::string& code,
                              int parameter) {
  if (code.empty()) return code;
  if (parameter < 0 || parameter >= filledLimit) {
    if (cache.size() <= filledLimit) cache.resize(filledLimit + 1);
    cache[filledLimit] = withParameters(code, parameter);
    return cache[filledLimit];
  }
  auto index = static_cast<std::size_t>(parameter);
  if (cache.size() <= index) cache.resize(index + 1);
  if (cache[index].empty()) cache[index] = withParameters(code, parameter);
  return cache[index];
}

// The bytes a code costs, or unreachable when the terminal has none.
int costOf(const std::string& code) {
  return code.empty() ? unreachable : static_cast<int>(code.size());
}

// The cursor move to a cell, kept once filled in among the last few used.
const std::string& moveTo(TerminalWriter& w, int row, int column) {
  if (w.codes.move.empty()) return w.codes.move;
  if (w.filled.moves.empty()) w.filled.moves.resize(filledLimit);
  long key = static_cast<long>(row) * w.columns + column;
  FilledMove& kept = w.filled.moves[static_cast<std::size_t>(key % filledLimit)];
  if (kept.key != key) {
    kept.code = moveCode(w.codes, row, column);
    kept.key = key;
  }
  return kept.code;
}

// What the cursor move to a cell costs; for the cells of the area it is
// worked out once.
int moveCost(TerminalWriter& w, int row, int column) {
  int r = row - w.areaRow;
  int c = column - w.areaColumn;
  if (r < 0 || r >= w.areaRows || c < 0 || c >= w.areaColumns)
    return costOf(moveTo(w, row, column));
  auto cells = static_cast<std::size_t>(w.areaRows * w.areaColumns);
  if (w.filled.moveCosts.size() != cells) w.filled.moveCosts.assign(cells, 0);
  std::uint8_t& kept = w.filled.moveCosts[static_cast<std::size_t>(r * w.areaColumns + c)];
  if (kept == 0) kept = static_cast<std::uint8_t>(std::min(costOf(moveTo(w, row, column)), 255));
  return kept == 255 ? unreachable : kept;
}

// What follows a character in rep to show it `count` times in all.
const std::string& repeatAfter(TerminalWriter& w, int count) {
  std::vector<std::string>& cache = w.filled.repeatAfter;
  if (!w.filled.canRepeat) return w.filled.none;
  std::size_t index = count < filledLimit ? static_cast<std::size_t>(count) : filledLimit;
  if (cache.size() <= index) cache.resize(index + 1);
  if (cache[index].empty() || index == filledLimit) {
    cache[index] = withParameters(w.codes.repeat, 'x', count).substr(1);
  }
  return cache[index];
}

// A code and, where it is one SGR sequence (ESC [ numbers m), its numbers
// and whatever comes before and after them, such as a character set.
SgrCode sgrCodeOf(const std::string& code) {
  SgrCode sgr;
  sgr.code = code;
  std::size_t start = code.find("\x1b[");
  if (start == std::string::npos) return sgr;
  std::size_t end = start + 2;
  while (end < code.size() && ((code[end] >= '0' && code[end] <= '9') || code[end] == ';')) ++end;
  if (end >= code.size() || code[end] != 'm') return sgr;
  sgr.before = code.substr(0, start);
  sgr.numbers = code.substr(start + 2, end - start - 2);
  sgr.after = code.substr(end + 1);
  sgr.sgr =
      sgr.before.find("\x1b[") == std::string::npos && sgr.after.find("\x1b[") == std::string::npos;
  return sgr;
}

// The colour code for a terminal colour, filled in once.
const SgrCode& colourOf(TerminalWriter& w, bool foreground, int colour) {
  if (colour < 0 || colour >= w.codes.colours) return w.filled.noColour;
  std::vector<SgrCode>& cache = foreground ? w.filled.foreground : w.filled.background;
  auto index = static_cast<std::size_t>(colour);
  if (cache.size() <= index) cache.resize(index + 1);
  if (cache[index].code.empty()) cache[index] = sgrCodeOf(colourCode(w.codes, foreground, colour));
  return cache[index];
}

// The look without the attributes the terminal cannot show with colours.
TerminalLook showable(const TerminalCodes& codes, TerminalLook look) {
  if (look.foreground < 0 && look.background < 0) return look;
  if ((codes.noColourWith & noColourBold) != 0) look.bold = false;
  if ((codes.noColourWith & noColourBlink) != 0) look.blink = false;
  if ((codes.noColourWith & noColourReverse) != 0) look.reverse = false;
  return look;
}

// An attribute that is on and should be off can only be turned off with
// all the others, and so can a colour that should be the terminal's own.
bool mustStartFromNormal(const TerminalWriter& w, const TerminalLook& to) {
  const TerminalLook& from = w.look;
  return !w.lookKnown || (from.bold && !to.bold) || (from.blink && !to.blink) ||
         (from.reverse && !to.reverse) || (from.foreground >= 0 && to.foreground < 0) ||
         (from.background >= 0 && to.background < 0);
}

// The codes that take the terminal from the look it has to `to`: where
// they are all SGR sequences, joined into one.
std::string lookCode(TerminalWriter& w, const TerminalLook& to) {
  if (w.lookKnown && w.look == to) return "";
  const FilledCodes& f = w.filled;
  bool reset = mustStartFromNormal(w, to);
  // sgr0 turns line drawing off on some terminals and not on others.
  bool lineDrawingOff = reset && (!w.lookKnown || w.look.lineDrawing);
  TerminalLook now = reset ? TerminalLook{} : w.look;
  std::array<const SgrCode*, 5> pieces{};
  std::size_t count = 0;
  if (to.bold && !now.bold) pieces[count++] = &f.bold;
  if (to.blink && !now.blink) pieces[count++] = &f.blink;
  if (to.reverse && !now.reverse) pieces[count++] = &f.reverse;
  if (to.foreground != now.foreground) pieces[count++] = &colourOf(w, true, to.foreground);
  if (to.background != now.background) pieces[count++] = &colourOf(w, false, to.background);
  bool joined = !reset || f.normal.sgr;
  for (std::size_t i = 0; i < count; ++i) joined = joined && pieces[i]->sgr;
  std::string code = lineDrawingOff ? w.codes.lineDrawingOff : "";
  if (joined && (reset || count > 0)) {
    std::string before, numbers, after;
    if (reset) {
      // Its own choice of the character set is needed only with line drawing.
      if (f.normal.before != w.codes.lineDrawingOff) before = f.normal.before;
      numbers = f.normal.numbers.empty() && count > 0 ? "0" : f.normal.numbers;
      after = f.normal.after;
    }
    for (std::size_t i = 0; i < count; ++i) {
      before += pieces[i]->before;
      if (!numbers.empty() && !pieces[i]->numbers.empty()) numbers += ';';
      numbers += pieces[i]->numbers;
      after += pieces[i]->after;
    }
    code += before;
    code += "\x1b[";
    code += numbers;
    code += 'm';
    code += after;
  } else {
    if (reset) code += w.codes.normal;
    for (std::size_t i = 0; i < count; ++i) code += pieces[i]->code;
  }
  if (to.lineDrawing && !now.lineDrawing) code += w.codes.lineDrawingOn;
  if (!to.lineDrawing && now.lineDrawing) code += w.codes.lineDrawingOff;
  return code;
}

// The look to set for writing a cell: its own, or for a blank the look
// there is with the background it needs.
TerminalLook lookFor(const TerminalWriter& w, const TerminalCell& cell) {
  if (!cell.blank) return cell.look;
  TerminalLook to = w.lookKnown ? w.look : TerminalLook{};
  to.background = cell.look.background;
  to.reverse = false;
  if (mustStartFromNormal(w, to)) {
    to = TerminalLook{};
    to.background = cell.look.background;
  }
  return to;
}

void setLook(TerminalWriter& w, const TerminalLook& to) {
  w.bytes += lookCode(w, to);
  w.look = to;
  w.lookKnown = true;
}

// Written in the look `pen`, the cell shows as it should.
bool penShows(const TerminalLook& pen, const TerminalCell& cell) {
  if (cell.size == 0) return false;
  if (cell.blank) return pen.background == cell.look.background && !pen.reverse;
  return pen == cell.look;
}

// Where the next character goes: a cell, not known (row -1), or the start
// of the row after `row` when the last column was just written.
struct Place {
  int row = -1;
  int column = -1;
  bool wrapped = false;
};

Place placeOf(const TerminalWriter& w) { return {w.row, w.column, w.wrapped}; }

enum class Way : std::uint8_t { none, by, steps, to, overwrite };

// How the cursor is to go from one place to another, and what it costs.
struct Move {
  int cost = unreachable;
  bool absolute = true;  // cup, or home for the top left cell
  bool home = false;
  bool carriageReturn = false;
  Way vertical = Way::none;
  Way horizontal = Way::none;
  int fromColumn = 0;  // where the horizontal way starts
};

struct Step {
  int cost = unreachable;
  Way way = Way::none;
};

void consider(Step& best, int cost, Way way) {
  if (cost < best.cost) best = {cost, way};
}

// The cheapest way up or down from one row to another. A line feed may
// come with a carriage return (where the terminal turns it into one, the
// column stays 0), never alone.
Step verticalStep(TerminalWriter& w, int from, int to, bool afterReturn) {
  Step best;
  int rows = to - from;
  if (rows == 0) return {0, Way::none};
  const TerminalCodes& c = w.codes;
  FilledCodes& f = w.filled;
  consider(
      best,
      costOf(rows > 0 ? filledCode(f.downBy, c.downBy, rows) : filledCode(f.upBy, c.upBy, -rows)),
      Way::by);
  const std::string& one = rows > 0 ? c.down : c.up;
  if (!one.empty() && (rows < 0 || afterReturn || one != "\n")) {
    consider(best, static_cast<int>(one.size()) * std::abs(rows), Way::steps);
  }
  consider(best, costOf(filledCode(f.toRow, c.toRow, to)), Way::to);
  return best;
}

// The bytes of writing again the cells from one column to another of the
// area's row, all of them already right and right in the look `pen`;
// unreachable where they are not.
int overwriteCost(const TerminalWriter& w, const TerminalCell* row, const TerminalLook& pen,
                  bool penKnown, int from, int to, int limit) {
  if (row == nullptr || !penKnown || from < w.areaColumn || to > w.areaColumn + w.areaColumns) {
    return unreachable;
  }
  int cost = 0;
  for (int column = from; column < to && cost < limit; ++column) {
    const TerminalCell& cell = row[column - w.areaColumn];
    if (!penShows(pen, cell)) return unreachable;
    cost += cell.size;
  }
  return cost < limit ? cost : unreachable;
}

// The cheapest way along a row from one column to another.
Step horizontalStep(TerminalWriter& w, const TerminalCell* row, const TerminalLook& pen,
                    bool penKnown, int from, int to) {
  Step best;
  int columns = to - from;
  if (columns == 0) return {0, Way::none};
  const TerminalCodes& c = w.codes;
  FilledCodes& f = w.filled;
  consider(best,
           costOf(columns > 0 ? filledCode(f.rightBy, c.rightBy, columns)
                              : filledCode(f.leftBy, c.leftBy, -columns)),
           Way::by);
  const std::string& one = columns > 0 ? c.right : c.backspace;
  if (!one.empty()) consider(best, static_cast<int>(one.size()) * std::abs(columns), Way::steps);
  consider(best, costOf(filledCode(f.toColumn, c.toColumn, to)), Way::to);
  if (columns > 0) {
    consider(best, overwriteCost(w, row, pen, penKnown, from, to, best.cost), Way::overwrite);
  }
  return best;
}

// The cheapest way from `at` to a cell, with the look `pen` set; `row`
// holds the cells of its row as they are to be (for writing them again on
// the way), or is null. Only a character written next goes where a
// wrapped cursor points.
Move planMove(TerminalWriter& w, const Place& at, const TerminalLook& pen, bool penKnown, int row,
              int column, const TerminalCell* cells, bool characterNext) {
  Move best;
  if (at.row == row && at.column == column && !at.wrapped) {
    best.cost = 0;
    best.absolute = false;
    return best;
  }
  best.cost = moveCost(w, row, column);
  if (row == 0 && column == 0 && costOf(w.codes.home) < best.cost) {
    best.cost = costOf(w.codes.home);
    best.home = true;
  }
  if (at.row < 0) return best;
  auto relative = [&](int cost, bool carriageReturn, Way vertical, Way horizontal, int from) {
    if (cost >= best.cost) return;
    best = Move{cost, false, false, carriageReturn, vertical, horizontal, from};
  };
  if (at.wrapped) {
    if (characterNext && row == at.row + 1) {
      Step along = column == 0 ? Step{0, Way::none}
                               : Step{overwriteCost(w, cells, pen, penKnown, 0, column, best.cost),
                                      Way::overwrite};
      relative(along.cost, false, Way::none, along.way, 0);
    }
    return best;
  }
  Step up = verticalStep(w, at.row, row, false);
  Step along = horizontalStep(w, cells, pen, penKnown, at.column, column);
  relative(up.cost + along.cost, false, up.way, along.way, at.column);
  if (!w.codes.carriageReturn.empty()) {
    int cr = static_cast<int>(w.codes.carriageReturn.size());
    Step down = verticalStep(w, at.row, row, true);
    Step fromStart = horizontalStep(w, cells, pen, penKnown, 0, column);
    relative(cr + down.cost + fromStart.cost, true, down.way, fromStart.way, 0);
  }
  return best;
}

void appendVertical(TerminalWriter& w, Way way, int from, int to) {
  int rows = to - from;
  const TerminalCodes& c = w.codes;
  FilledCodes& f = w.filled;
  if (way == Way::by) {
    w.bytes += rows > 0 ? filledCode(f.downBy, c.downBy, rows) : filledCode(f.upBy, c.upBy, -rows);
  } else if (way == Way::steps) {
    for (int k = 0; k < std::abs(rows); ++k) w.bytes += rows > 0 ? c.down : c.up;
  } else if (way == Way::to) {
    w.bytes += filledCode(f.toRow, c.toRow, to);
  }
}

void appendHorizontal(TerminalWriter& w, Way way, const TerminalCell* cells, int from, int to) {
  int columns = to - from;
  const TerminalCodes& c = w.codes;
  FilledCodes& f = w.filled;
  if (way == Way::by) {
    w.bytes += columns > 0 ? filledCode(f.rightBy, c.rightBy, columns)
                           : filledCode(f.leftBy, c.leftBy, -columns);
  } else if (way == Way::steps) {
    for (int k = 0; k < std::abs(columns); ++k) w.bytes += columns > 0 ? c.right : c.backspace;
  } else if (way == Way::to) {
    w.bytes += filledCode(f.toColumn, c.toColumn, to);
  } else if (way == Way::overwrite) {
    for (int column = from; column < to; ++column) {
      const TerminalCell& cell = cells[column - w.areaColumn];
      w.bytes.append(cell.bytes.data(), cell.size);
    }
  }
}

void applyMove(TerminalWriter& w, const Move& move, int row, int column,
               const TerminalCell* cells) {
  if (move.absolute) {
    w.bytes += move.home ? w.codes.home : moveTo(w, row, column);
  } else {
    int fromRow = w.wrapped ? w.row + 1 : w.row;
    if (move.carriageReturn) w.bytes += w.codes.carriageReturn;
    appendVertical(w, move.vertical, fromRow, row);
    appendHorizontal(w, move.horizontal, cells, move.fromColumn, column);
  }
  w.row = row;
  w.column = column;
  w.wrapped = false;
}

// After `count` characters the cursor is so many columns on. Past the
// last column it is where the terminal's margin put it: with automatic
// margins the next character goes to the next row, otherwise not known.
void advanceCursor(TerminalWriter& w, int count) {
  w.column += count;
  if (w.column < w.columns) return;
  if (w.codes.autoMargins && w.row < w.rows - 1) {
    w.wrapped = true;
  } else {
    w.row = w.column = -1;
  }
}

// The terminal's bottom right cell, where the cursor is: written with
// the margins off where writing it would wrap and so scroll, left out
// where that cannot be done. Its bytes (none when it is left out).
int lastCellCost(const TerminalWriter& w, const TerminalCell& cell) {
  const TerminalCodes& c = w.codes;
  bool marginSwitch = c.autoMargins && !c.marginsOff.empty() && !c.marginsOn.empty();
  if (c.autoMargins && !marginSwitch && !c.lazyWrap) return 0;
  return cell.size +
         (marginSwitch ? static_cast<int>(c.marginsOff.size() + c.marginsOn.size()) : 0);
}

void writeLastCell(TerminalWriter& w, const TerminalCell& cell) {
  const TerminalCodes& c = w.codes;
  bool marginSwitch = c.autoMargins && !c.marginsOff.empty() && !c.marginsOn.empty();
  if (c.autoMargins && !marginSwitch && !c.lazyWrap) return;
  if (marginSwitch) w.bytes += c.marginsOff;
  w.bytes.append(cell.bytes.data(), cell.size);
  if (marginSwitch) w.bytes += c.marginsOn;
  w.row = w.column = -1;
}

// A blank the terminal can make by erasing: in the background set where
// it erases in that colour, else only in its own colours.
bool erasable(const TerminalWriter& w, const TerminalCell& cell) {
  return cell.blank && (w.codes.backColourErase || cell.look.background < 0);
}

int nextDifference(const TerminalCell* wanted, const TerminalCell* shown, int from, int end) {
  while (from < end && wanted[from] == shown[from]) ++from;
  return from;
}

// Cells of a run written from a column, plainly or repeated, as planned:
// what it costs and where it leaves the cursor.
struct RunWriting {
  int cost = unreachable;
  int written = 0;  // before the terminal's last cell, which comes on its own
  bool lastCell = false;
  bool repeat = false;
  int repeated = 0;  // shown by the repeat; the rest written plainly
  Place after;
};

RunWriting planWriting(TerminalWriter& w, int row, int column, const TerminalCell& cell, int count,
                       bool repeat) {
  RunWriting plan;
  plan.lastCell = row == w.rows - 1 && column + count == w.columns;
  plan.written = plan.lastCell ? count - 1 : count;
  plan.repeat = repeat;
  int tail = plan.lastCell ? lastCellCost(w, cell) : 0;
  if (!repeat) {
    plan.cost = plan.written * cell.size + tail;
  } else if (cell.size == 1) {
    // terminfo's rep takes a character of one byte, and some terminals
    // repeat none of more. Some emulators take a repeat that ends before
    // the last column for one that filled it, and wrap the next character:
    // such a run is repeated one short and its last cell written as it is.
    bool oneShort = column + plan.written == w.columns - 1;
    plan.repeated = oneShort ? plan.written - 1 : plan.written;
    if (plan.repeated >= 2) {
      plan.cost = cell.size + costOf(repeatAfter(w, plan.repeated)) +
                  (plan.written - plan.repeated) * cell.size + tail;
    }
  }
  plan.after = {row, column + plan.written, false};
  if (plan.after.column >= w.columns) plan.after = {w.codes.autoMargins ? row : -1, -1, true};
  if (plan.lastCell) plan.after = Place{};
  return plan;
}

void writeAsPlanned(TerminalWriter& w, const TerminalCell& cell, const RunWriting& plan) {
  int plain = plan.written;
  if (plan.repeat) {
    w.bytes.append(cell.bytes.data(), cell.size);
    w.bytes += repeatAfter(w, plan.repeated);
    plain -= plan.repeated;
  }
  for (int k = 0; k < plain; ++k) w.bytes.append(cell.bytes.data(), cell.size);
  if (plan.written > 0) advanceCursor(w, plan.written);
  if (plan.lastCell) writeLastCell(w, cell);
}

enum class Fill : std::uint8_t { write, erase, eraseLine };

// Writes the run of cells alike from the area's column `first` of a row
// (at least the first of them differs from what is shown); returns the
// column after the last cell it made right.
int writeRun(TerminalWriter& w, int areaRow, const TerminalCell* wanted, int first) {
  const int width = w.areaColumns;
  TerminalCell* shown = &w.shown[static_cast<std::size_t>(areaRow * width)];
  const TerminalCell& cell = wanted[first];
  const int row = w.areaRow + areaRow;
  const int column = w.areaColumn + first;
  int alikeEnd = first + 1;
  while (alikeEnd < width && wanted[alikeEnd] == cell) ++alikeEnd;
  int end = alikeEnd;
  while (end - 1 > first && shown[end - 1] == wanted[end - 1]) --end;
  int count = end - first;
  TerminalLook look = lookFor(w, cell);
  int next = nextDifference(wanted, shown, end, width);
  // A repeat can go on over the cells alike that are right already, up
  // to the next that is not, at little more cost and no move.
  int through = std::min(alikeEnd, next) - first;

  // Each way of filling the run: what it costs, and what the next move
  // from where it leaves the cursor costs.
  Fill best = Fill::write;
  RunWriting writing;
  int bestCost = unreachable;
  // The ways leave the cursor in two or three places; each place's move
  // on is planned once.
  std::array<std::pair<Place, int>, 4> planned{};
  std::size_t plannedCount = 0;
  auto onwards = [&](Place after) {
    if (next >= width) return 0;
    for (std::size_t k = 0; k < plannedCount; ++k) {
      const Place& p = planned[k].first;
      if (p.row == after.row && p.column == after.column && p.wrapped == after.wrapped) {
        return planned[k].second;
      }
    }
    int cost = planMove(w, after, look, true, row, w.areaColumn + next, wanted, true).cost;
    if (plannedCount < planned.size()) planned[plannedCount++] = {after, cost};
    return cost;
  };
  auto consider = [&](Fill fill, int cost, Place after, const RunWriting& plan) {
    if (cost >= unreachable) return;
    cost += onwards(after);
    if (cost >= bestCost) return;
    bestCost = cost;
    best = fill;
    writing = plan;
  };
  auto considerWriting = [&](int cells, bool repeat) {
    RunWriting plan = planWriting(w, row, column, cell, cells, repeat);
    consider(Fill::write, plan.cost, plan.after, plan);
  };
  considerWriting(count, false);
  considerWriting(count, true);
  if (through > count) considerWriting(through, true);
  if (erasable(w, cell)) {
    Place stays{row, column, false};
    consider(Fill::erase, costOf(filledCode(w.filled.erase, w.codes.eraseCharacters, count)), stays,
             RunWriting{});
    if (alikeEnd == width && w.areaColumn + width == w.columns) {
      consider(Fill::eraseLine, costOf(w.codes.eraseLine), stays, RunWriting{});
    }
  }

  Move move =
      planMove(w, placeOf(w), w.look, w.lookKnown, row, column, wanted, best == Fill::write);
  applyMove(w, move, row, column, wanted);
  setLook(w, look);
  int made = end;
  if (best == Fill::write) {
    writeAsPlanned(w, cell, writing);
    made = std::max(end, first + writing.written + (writing.lastCell ? 1 : 0));
  } else if (best == Fill::erase) {
    w.bytes += filledCode(w.filled.erase, w.codes.eraseCharacters, count);
  } else {
    w.bytes += w.codes.eraseLine;
    made = width;
  }
  std::fill(shown + first, shown + made, cell);
  return made;
}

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
  // rep is usable for any character when it is the character and then a
  // code that repeats it.
  std::string twice = withParameters(codes.repeat, 'x', 2);
  w.filled.canRepeat =
      twice.size() > 1 && twice[0] == 'x' && twice.find('x', 1) == std::string::npos;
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

void showRow(TerminalWriter& w, int areaRow, const TerminalCell* wanted) {
  const TerminalCell* shown = &w.shown[static_cast<std::size_t>(areaRow * w.areaColumns)];
  int column = nextDifference(wanted, shown, 0, w.areaColumns);
  while (column < w.areaColumns) {
    column = writeRun(w, areaRow, wanted, column);
    column = nextDifference(wanted, shown, column, w.areaColumns);
  }
}

namespace {

// The cells of a look, sent together: those in the look, and the blanks
// of its background; or blanks alone of a background no look has.
struct LookGroup {
  TerminalLook look;
  bool blanksOnly = false;
};

bool inGroup(const TerminalCell& cell, const LookGroup& group) {
  if (cell.blank) return !group.look.reverse && cell.look.background == group.look.background;
  return !group.blanksOnly && cell.look == group.look;
}

// The groups of the cells that differ, and each cell's (-1 for one that
// is right already), in the order their cells first come, the one the
// look set now writes first.
struct Grouping {
  std::vector<LookGroup> groups;
  std::vector<std::int16_t> groupOf;
};

Grouping groupsOfChanges(const TerminalWriter& w, const TerminalCell* wanted, int firstRow,
                         int endRow) {
  Grouping g;
  g.groupOf.assign(static_cast<std::size_t>(w.areaRows * w.areaColumns), -1);
  auto from = static_cast<std::size_t>(firstRow * w.areaColumns);
  auto cells = static_cast<std::size_t>(endRow * w.areaColumns);
  auto find = [&g](const TerminalCell& cell, int guess) {
    if (guess >= 0 && inGroup(cell, g.groups[static_cast<std::size_t>(guess)])) return guess;
    for (std::size_t k = 0; k < g.groups.size(); ++k) {
      if (inGroup(cell, g.groups[k])) return static_cast<int>(k);
    }
    return -1;
  };
  // Looks first, so that blanks join the look of their background.
  for (bool blanks : {false, true}) {
    int last = -1;
    for (std::size_t i = from; i < cells; ++i) {
      const TerminalCell& cell = wanted[i];
      if (cell.blank != blanks || cell == w.shown[i]) continue;
      int group = find(cell, last);
      if (group < 0) {
        g.groups.push_back({cell.look, blanks});
        group = static_cast<int>(g.groups.size()) - 1;
      }
      g.groupOf[i] = static_cast<std::int16_t>(group);
      last = group;
    }
  }
  return g;
}

// A look at a time: the cells of each group row by row, then the next
// group's, the cells of the others left as they are for now. The group
// the look set now writes goes first.
void showLookByLook(TerminalWriter& w, const TerminalCell* wanted, const Grouping& g, int firstRow,
                    int endRow) {
  std::vector<int> order(g.groups.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  if (w.lookKnown) {
    std::stable_partition(order.begin(), order.end(), [&](int k) {
      const LookGroup& group = g.groups[static_cast<std::size_t>(k)];
      return group.blanksOnly ? group.look.background == w.look.background && !w.look.reverse
                              : group.look == w.look;
    });
  }
  const int width = w.areaColumns;
  std::vector<TerminalCell> partial(static_cast<std::size_t>(width));
  for (int group : order) {
    for (int row = firstRow; row < endRow; ++row) {
      const std::int16_t* rowGroups = &g.groupOf[static_cast<std::size_t>(row * width)];
      if (std::find(rowGroups, rowGroups + width, group) == rowGroups + width) continue;
      const TerminalCell* rowShown = &w.shown[static_cast<std::size_t>(row * width)];
      for (int column = 0; column < width; ++column) {
        partial[static_cast<std::size_t>(column)] =
            rowGroups[column] == group ? wanted[row * width + column] : rowShown[column];
      }
      showRow(w, row, partial.data());
    }
  }
}

// What the writer's bytes and the terminal are after some of them: kept
// to try another order and come back.
struct WriterState {
  std::size_t bytes = 0;
  bool lookKnown = false;
  TerminalLook look;
  int row = -1;
  int column = -1;
  bool wrapped = false;
  std::vector<TerminalCell> shown;
};

WriterState stateOf(const TerminalWriter& w) {
  return {w.bytes.size(), w.lookKnown, w.look, w.row, w.column, w.wrapped, w.shown};
}

void restore(TerminalWriter& w, WriterState&& state) {
  w.lookKnown = state.lookKnown;
  w.look = state.look;
  w.row = state.row;
  w.column = state.column;
  w.wrapped = state.wrapped;
  w.shown = std::move(state.shown);
}

}  // namespace

void showArea(TerminalWriter& w, const TerminalCell* wanted, CellOrder order, int firstRow,
              int endRow) {
  if (endRow < 0) endRow = w.areaRows;
  Grouping g = groupsOfChanges(w, wanted, firstRow, endRow);
  if (g.groups.empty()) return;
  auto byRows = [&] {
    for (int row = firstRow; row < endRow; ++row) showRow(w, row, wanted + row * w.areaColumns);
  };
  if (order == CellOrder::lookByLook) {
    showLookByLook(w, wanted, g, firstRow, endRow);
    return;
  }
  if (order == CellOrder::rowByRow || g.groups.size() == 1) {
    byRows();
    return;
  }
  // Row by row first, kept aside; then a look at a time from the same
  // start, and the shorter of the two stands.
  WriterState before = stateOf(w);
  std::size_t start = before.bytes;
  byRows();
  std::string rowBytes = w.bytes.substr(start);
  WriterState afterRows{w.bytes.size(), w.lookKnown,       w.look, w.row, w.column,
                        w.wrapped,      std::move(w.shown)};
  w.bytes.resize(start);
  restore(w, std::move(before));
  showLookByLook(w, wanted, g, firstRow, endRow);
  if (w.bytes.size() - start <= rowBytes.size()) return;
  w.bytes.resize(start);
  w.bytes += rowBytes;
  restore(w, std::move(afterRows));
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
