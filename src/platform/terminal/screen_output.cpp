#include "platform/terminal/screen_output.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/core/cp437.h"
#include "platform/terminal/cursor_moves.h"

namespace kez {

namespace {

// PC colour numbers 0 to 7 (black, blue, green, cyan, red, magenta, brown,
// light grey) as the terminal numbers them (black, red, green, yellow, blue,
// magenta, cyan, white).
constexpr std::array<int, 8> terminalColourOf = {0, 4, 2, 6, 1, 5, 3, 7};

// The 16 PC colours (0000AA blue, AA5500 brown, 555555 dark grey, ...) as
// the nearest of the 256-colour cube and grey ramp.
constexpr std::array<int, 16> paletteColourOf = {16,  19, 34, 37, 124, 127, 130, 248,
                                                 240, 63, 83, 87, 203, 207, 227, 231};

// VT100 line-drawing letters for the CP437 box characters 179 to 218;
// double lines fall back on single ones.
constexpr std::string_view boxLetters = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";

// A stand-in for a CP437 character a terminal without UTF-8 cannot show.
void lineDrawingStandIn(int character, CellLook& look) {
  if (character >= 179 && character <= 218) {
    look.lineDrawing = boxLetters[static_cast<std::size_t>(character - 179)];
  } else if (character >= 176 && character <= 178) {
    look.lineDrawing = 'a';  // shades as the checkerboard
  } else if (character >= 219 && character <= 223) {
    look.character = U' ';  // blocks as a blank in the foreground colour
    look.reverse = !look.reverse;
  } else if (character == 249 || character == 250 || character == 254 || character == 7) {
    look.lineDrawing = '~';  // bullet
  } else if (character == 248) {
    look.lineDrawing = 'f';  // degree
  } else if (character == 241) {
    look.lineDrawing = 'g';  // plus or minus
  } else if (character == 24 || character == 30) {
    look.character = U'^';
  } else if (character == 25 || character == 31) {
    look.character = U'v';
  } else if (character == 26 || character == 16) {
    look.character = U'>';
  } else if (character == 27 || character == 17) {
    look.character = U'<';
  }
}

// A block that fills its cell whole: the full block, or a half block in
// one colour on the same. The font's own block may be narrower than the
// cell, so it is drawn as a blank in its colour where a blank can show
// it. A blinking one keeps its glyph, which blinks.
bool fillsItsCell(int character, int attribute) {
  if ((attribute & 128) != 0) return false;
  if (character == 219) return true;
  return character >= 220 && character <= 223 && (attribute & 15) == ((attribute >> 4) & 7);
}

// Whether a blank can show a full block's colour as its background. In 8
// colours only the dark ones are backgrounds: a bright one is its dark one
// in bold, and a blank in bold and reverse, which xterm shows bright (it
// brightens the foreground, then swaps), the Linux console shows dark (it
// swaps, then brightens the new foreground). In 16 or 256 a bright one
// only where the terminal sets its background by the colour alone
// (linux-16color sets it with blink). Without colours none is.
bool blankShowsBlock(ColourMode colours, bool bright, const BlockShowing& blocks) {
  switch (colours) {
    case ColourMode::eight:
      return !bright;
    case ColourMode::sixteen:
    case ColourMode::palette256:
      return !bright || blocks.brightBackgrounds;
    case ColourMode::none:
      break;
  }
  return false;
}

// A full block as a blank with its colour as the background where that
// shows it; otherwise the block itself in its colour (with UTF-8, or the
// line-drawing set's solid block), and where the terminal has neither, a
// blank in reverse video, the best left.
void drawFullBlock(CellLook& look, ColourMode colours, bool bright, bool unicode,
                   const BlockShowing& blocks) {
  if (blankShowsBlock(colours, bright, blocks)) {
    look.character = U' ';
    look.background = look.foreground;
  } else if (colours != ColourMode::none && unicode) {
    look.character = U'█';
  } else if (colours != ColourMode::none && blocks.solidBlock) {
    look.lineDrawing = solidBlockLetter;
  } else {
    look.character = U' ';
    look.reverse = !look.reverse;
  }
}

// The size message's last line: the way out where the terminal cannot grow.
constexpr char leavingLine[] = "Or press Q or Esc to leave.";

// "one more row", "5 more columns".
std::string moreOf(int missing, const std::string& what) {
  if (missing == 1) return "one more " + what;
  return std::to_string(missing) + " more " + what + "s";
}

}  // namespace

CellLook lookOfCell(int character, int attribute, ColourMode colours, bool unicode,
                    const BlockShowing& blocks) {
  CellLook look;
  look.character = cp437ToUnicode(character);
  int foreground = attribute & 15;
  int background = (attribute >> 4) & 7;
  look.blink = (attribute & 128) != 0;
  switch (colours) {
    case ColourMode::palette256:
      look.foreground = paletteColourOf[static_cast<std::size_t>(foreground)];
      look.background = paletteColourOf[static_cast<std::size_t>(background)];
      break;
    case ColourMode::sixteen:
      look.foreground =
          terminalColourOf[static_cast<std::size_t>(foreground & 7)] + (foreground & 8);
      look.background = terminalColourOf[static_cast<std::size_t>(background)];
      break;
    case ColourMode::eight:
      look.foreground = terminalColourOf[static_cast<std::size_t>(foreground & 7)];
      look.background = terminalColourOf[static_cast<std::size_t>(background)];
      look.bold = (foreground & 8) != 0;
      break;
    case ColourMode::none:
      look.bold = (foreground & 8) != 0;
      look.reverse = background == 7;
      break;
  }
  if (fillsItsCell(character, attribute)) {
    if (character == 219) {
      drawFullBlock(look, colours, (foreground & 8) != 0, unicode, blocks);
    } else {
      look.character = U' ';
    }
  } else if (!unicode) {
    lineDrawingStandIn(character, look);
  }
  return look;
}

bool terminalLargeEnough(int rows, int columns) {
  return rows >= screenRows && columns >= screenColumns;
}

std::vector<std::string> sizeMessage(int rows, int columns, bool sizeKnown) {
  if (!sizeKnown) {
    return {"Kez needs a terminal of 80 x 25.", "Kez cannot tell this terminal's size.",
            "Please set LINES and COLUMNS to its size.", leavingLine};
  }
  std::string lacking;
  if (rows < screenRows) lacking = moreOf(screenRows - rows, "row");
  if (columns < screenColumns) {
    if (!lacking.empty()) lacking += " and ";
    lacking += moreOf(screenColumns - columns, "column");
  }
  return {"Kez needs a terminal of 80 x 25.",
          "This terminal is " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
          "Please give it " + lacking + ".", leavingLine};
}

namespace {

// What stands for a line-drawing letter on a terminal without line drawing.
char plainStandIn(char letter) {
  switch (letter) {
    case 'q':
      return '-';
    case 'x':
      return '|';
    case 'a':
      return ':';
    case '~':
      return 'o';
    case 'f':
      return '\'';
    case 'g':
      return '#';
    default:
      return '+';  // corners and tees
  }
}

// A Unicode character the non-UTF-8 locale cannot show becomes "?".
char showableByte(char32_t u) {
  if (u < 0x80) return static_cast<char>(u);
  int byte = std::wctob(static_cast<wint_t>(u));
  return byte != EOF ? static_cast<char>(byte) : '?';
}

// The look on the terminal of a cell shown as `look`.
TerminalLook terminalLookOf(const CellLook& look) {
  TerminalLook t;
  t.foreground = static_cast<std::int16_t>(look.foreground);
  t.background = static_cast<std::int16_t>(look.background);
  t.bold = look.bold;
  t.blink = look.blink;
  t.reverse = look.reverse;
  return t;
}

// The UTF-8 of a character, into `bytes`; its length.
int utf8Of(char32_t u, char* bytes) {
  if (u < 0x80) {
    bytes[0] = static_cast<char>(u);
    return 1;
  }
  if (u < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | (u >> 6));
    bytes[1] = static_cast<char>(0x80 | (u & 0x3F));
    return 2;
  }
  bytes[0] = static_cast<char>(0xE0 | (u >> 12));
  bytes[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
  bytes[2] = static_cast<char>(0x80 | (u & 0x3F));
  return 3;
}

// A game cell as the terminal is to show it.
TerminalCell cellFor(const ScreenOutput& out, int character, int attribute) {
  CellLook look = lookOfCell(character, attribute, out.colours, out.unicode, out.blocks);
  TerminalLook shown = terminalLookOf(look);
  shown.blink = shown.blink && out.blinkAttribute;
  char bytes[4] = {' ', 0, 0, 0};
  int size = 1;
  if (look.lineDrawing != 0) {
    char drawn = out.writer.codes.lineDrawing[static_cast<unsigned char>(look.lineDrawing)];
    shown.lineDrawing = drawn != 0;
    bytes[0] = drawn != 0 ? drawn : plainStandIn(look.lineDrawing);
  } else if (out.unicode) {
    size = utf8Of(look.character, bytes);
  } else {
    bytes[0] = showableByte(look.character);
  }
  return terminalCell(out.writer.codes, shown,
                      std::string_view(bytes, static_cast<std::size_t>(size)));
}

// The cell last made, kept for the next: screens hold long runs of the
// same character in the same colours.
struct LastCell {
  int key = -1;
  TerminalCell cell;
};

const TerminalCell& cellFor(const ScreenOutput& out, int character, int attribute, LastCell& last) {
  int key = character << 8 | attribute;
  if (key != last.key) {
    last.cell = cellFor(out, character, attribute);
    last.key = key;
  }
  return last.cell;
}

// The message for a terminal too small for the screen, centred in it, of
// its lines as many as there are rows for, each cut to the width.
void showSizeMessage(ScreenOutput& out) {
  std::vector<std::string> lines = sizeMessage(out.rows, out.columns, out.sizeKnown);
  clearTerminal(out.writer);
  int top = std::max(0, (out.rows - static_cast<int>(lines.size())) / 2);
  for (const std::string& line : lines) {
    if (top >= out.rows) break;
    int width = static_cast<int>(line.size());
    int left = width < out.columns ? (out.columns - width) / 2 : 0;
    writeText(out.writer, top++, left, line);
  }
  out.sizeMessageShown = true;
}

// The blank most of the screen's blanks are: what a clear is best made in.
TerminalCell commonestBlank(const ScreenOutput& out, const ScreenSnapshot& cells) {
  std::array<int, 257> counts{};  // by background, -1 to 255
  LastCell last;
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    const TerminalCell& cell = cellFor(out, cells[i], cells[i + 1], last);
    if (cell.blank && cell.look.background < 256) {
      ++counts[static_cast<std::size_t>(cell.look.background + 1)];
    }
  }
  TerminalCell blank;
  auto most = std::max_element(counts.begin(), counts.end());
  blank.look.background = static_cast<std::int16_t>(most - counts.begin() - 1);
  return blank;
}

// Every cell, on a terminal cleared first: the room around the screen in
// its own colours, and the screen, where the terminal allows, in the
// colour of most of its blanks, which are then left as the clear made them.
void paintWholeScreen(ScreenOutput& out, const ScreenSnapshot& cells) {
  clearTerminal(out.writer, commonestBlank(out, cells));
  if (!out.unicode) out.writer.bytes += out.writer.codes.lineDrawingEnable;
  out.wanted.resize(cells.size() / 2);
  LastCell last;
  for (std::size_t i = 0; i < out.wanted.size(); ++i) {
    out.wanted[i] = cellFor(out, cells[2 * i], cells[2 * i + 1], last);
  }
  showArea(out.writer, out.wanted.data(), out.order);
  out.whole = true;
  out.sizeMessageShown = false;
}

// The cell is the one last shown, and the terminal shows it so.
bool sameAsShown(const ScreenOutput& out, const ScreenSnapshot& cells, std::size_t i) {
  return cells[i] == out.shown[i] && cells[i + 1] == out.shown[i + 1] &&
         out.writer.shown[i / 2].size != 0;
}

// The cells that changed since the last refresh, sent: those of the rows
// from the first that changed to the last.
void showChanges(ScreenOutput& out, const ScreenSnapshot& cells) {
  constexpr std::size_t rowBytes = 2 * screenColumns;
  auto rowChanged = [&](int row) {
    auto at = static_cast<std::size_t>(row) * rowBytes;
    return out.anyUnknown || std::memcmp(&cells[at], &out.shown[at], rowBytes) != 0;
  };
  int first = 0;
  while (first < screenRows && !rowChanged(first)) ++first;
  int end = screenRows;
  while (end > first && !rowChanged(end - 1)) --end;
  if (first == end) return;
  out.wanted.resize(cells.size() / 2);
  LastCell last;
  bool differs = false;
  for (auto i = static_cast<std::size_t>(first) * rowBytes;
       i < static_cast<std::size_t>(end) * rowBytes; i += 2) {
    TerminalCell& want = out.wanted[i / 2];
    if (sameAsShown(out, cells, i)) {
      want = out.writer.shown[i / 2];
      continue;
    }
    want = cellFor(out, cells[i], cells[i + 1], last);
    differs = differs || !(want == out.writer.shown[i / 2]);
  }
  if (differs) showArea(out.writer, out.wanted.data(), out.order, first, end);
}

// The code sets a background and nothing else: one SGR sequence of 40 to
// 47, 100 to 107, or 48 and a colour.
bool setsBackgroundAlone(const std::string& code) {
  if (code.size() < 4 || code.compare(0, 2, "\x1b[") != 0 || code.back() != 'm') return false;
  std::string numbers = code.substr(2, code.size() - 3);
  if (numbers.rfind("48;", 0) == 0 || numbers.rfind("48:", 0) == 0) {
    return numbers.find_first_not_of("0123456789;:") == std::string::npos;
  }
  if (numbers.find_first_not_of("0123456789") != std::string::npos || numbers.empty()) {
    return false;
  }
  int n = std::stoi(numbers);
  return (n >= 40 && n <= 47) || (n >= 100 && n <= 107);
}

// What the terminal can show a full block with besides a blank of a dark
// background.
BlockShowing blockShowingOf(const TerminalCodes& codes, ColourMode colours) {
  BlockShowing blocks;
  blocks.solidBlock = codes.lineDrawing[static_cast<unsigned char>(solidBlockLetter)] != 0;
  for (int colour = 8; colour < 16; ++colour) {
    int background = lookOfCell(' ', colour, colours, true).foreground;
    if (background >= 0 && !setsBackgroundAlone(colourCode(codes, false, background))) {
      blocks.brightBackgrounds = false;
    }
  }
  return blocks;
}

}  // namespace

void startScreenOutput(ScreenOutput& out, bool unicode, int rows, int columns) {
  out.unicode = unicode;
  startTerminalWriter(out.writer, readTerminalCodes());
  int colours = out.writer.codes.colours;
  out.colours = colours >= 256  ? ColourMode::palette256
                : colours >= 16 ? ColourMode::sixteen
                : colours >= 8  ? ColourMode::eight
                                : ColourMode::none;
  out.blocks = blockShowingOf(out.writer.codes, out.colours);
  resizeScreenOutput(out, rows, columns);
}

void resizeScreenOutput(ScreenOutput& out, int rows, int columns) {
  out.rows = rows;
  out.columns = columns;
  out.rowOffset = rows > screenRows ? (rows - screenRows) / 2 : 0;
  out.columnOffset = columns > screenColumns ? (columns - screenColumns) / 2 : 0;
  if (terminalLargeEnough(rows, columns)) {
    setTerminalArea(out.writer, rows, columns, out.rowOffset, out.columnOffset, screenRows,
                    screenColumns);
  } else {
    setTerminalArea(out.writer, rows, columns, 0, 0, 0, 0);
  }
  forgetShownCells(out);
}

void setBlinkAttribute(ScreenOutput& out, bool on) {
  if (out.blinkAttribute == on) return;
  out.blinkAttribute = on;
  if (!out.whole) return;
  for (std::size_t i = 1; i < out.shown.size(); i += 2) {
    if ((out.shown[i] & 128) != 0) out.writer.shown[i / 2].size = 0;  // to be made again
  }
  out.anyUnknown = true;
}

void forgetShownCells(ScreenOutput& out) {
  out.whole = false;
  out.sizeMessageShown = false;
  forgetTerminalState(out.writer);
}

bool showsCells(const ScreenOutput& out, const ScreenSnapshot& cells) {
  if (!terminalLargeEnough(out.rows, out.columns)) return out.sizeMessageShown;
  if (!out.whole) return false;
  LastCell last;
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    if (sameAsShown(out, cells, i)) continue;
    if (!(cellFor(out, cells[i], cells[i + 1], last) == out.writer.shown[i / 2])) return false;
  }
  return true;
}

void showCells(ScreenOutput& out, const ScreenSnapshot& cells, bool everything) {
  if (!terminalLargeEnough(out.rows, out.columns)) {
    if (!out.sizeMessageShown) showSizeMessage(out);
    out.whole = false;
    return;
  }
  if (!out.whole || everything) {
    paintWholeScreen(out, cells);
  } else {
    showChanges(out, cells);
  }
  out.shown = cells;
  out.anyUnknown = false;
  if (out.cursorRow > 0) {
    moveCursor(out.writer, out.rowOffset + out.cursorRow - 1,
               out.columnOffset + out.cursorColumn - 1);
  }
}

void leaveCursorAt(ScreenOutput& out, int row, int column) {
  out.cursorRow = std::clamp(row, 1, screenRows);
  out.cursorColumn = std::clamp(column, 1, screenColumns);
}

std::string takeScreenBytes(ScreenOutput& out) {
  std::string bytes;
  bytes.swap(out.writer.bytes);
  return bytes;
}

}  // namespace kez
