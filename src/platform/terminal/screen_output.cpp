#include "platform/terminal/screen_output.h"

#include <array>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/core/cp437.h"

namespace kez {

namespace {

// PC colour numbers 0 to 7 (black, blue, green, cyan, red, magenta, brown,
// light grey) as the terminal numbers them (black, red, green, yellow, blue,
// magenta, cyan, white).
constexpr std::array<int, 8> terminalColourOf = {0, 4, 2, 6, 1, 5, 3, 7};

// The 16 PC colours (0000AA blue, AA5500 brown, 555555 dark grey, ...) as
// the nearest of the 256-colour cube and grey ramp.
constexpr std::array<int, 16> paletteColourOf = {16,  19,  34,  37,  124, 127, 130, 248,
                                                 240, 63,  83,  87,  203, 207, 227, 231};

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

// "one more row", "5 more columns".
std::string moreOf(int missing, const std::string& what) {
  if (missing == 1) return "one more " + what;
  return std::to_string(missing) + " more " + what + "s";
}

}  // namespace

CellLook lookOfCell(int character, int attribute, ColourMode colours, bool unicode) {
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
      look.foreground = terminalColourOf[static_cast<std::size_t>(foreground & 7)] + (foreground & 8);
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
  if (!unicode) lineDrawingStandIn(character, look);
  return look;
}

bool terminalLargeEnough(int rows, int columns) {
  return rows >= screenRows && columns >= screenColumns;
}

std::vector<std::string> sizeMessage(int rows, int columns) {
  std::string lacking;
  if (rows < screenRows) lacking = moreOf(screenRows - rows, "row");
  if (columns < screenColumns) {
    if (!lacking.empty()) lacking += " and ";
    lacking += moreOf(screenColumns - columns, "column");
  }
  return {"Kez needs a terminal of 80 x 25.",
          "This terminal is " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
          "Please give it " + lacking + "."};
}

namespace {

// What stands for a line-drawing letter on a terminal without line drawing.
char plainStandIn(char letter) {
  switch (letter) {
    case 'q': return '-';
    case 'x': return '|';
    case 'a': return ':';
    case '~': return 'o';
    case 'f': return '\'';
    case 'g': return '#';
    default: return '+';  // corners and tees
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
  t.foreground = look.foreground;
  t.background = look.background;
  t.bold = look.bold;
  t.blink = look.blink;
  t.reverse = look.reverse;
  return t;
}

// Puts one game cell at its place in the terminal.
void paintCell(ScreenOutput& out, std::size_t index, int character, int attribute) {
  CellLook look = lookOfCell(character, attribute, out.colours, out.unicode);
  int row = static_cast<int>(index / 2) / screenColumns + out.rowOffset;
  int column = static_cast<int>(index / 2) % screenColumns + out.columnOffset;
  TerminalLook shown = terminalLookOf(look);
  std::string bytes;
  if (look.lineDrawing != 0) {
    char drawn = out.writer.codes.lineDrawing[static_cast<unsigned char>(look.lineDrawing)];
    shown.lineDrawing = drawn != 0;
    bytes = drawn != 0 ? drawn : plainStandIn(look.lineDrawing);
  } else if (out.unicode) {
    appendCp437AsUtf8(bytes, character);
  } else {
    bytes = showableByte(look.character);
  }
  writeCell(out.writer, row, column, shown, bytes);
}

// The message for a terminal too small for the screen, centred in it.
void showSizeMessage(ScreenOutput& out) {
  std::vector<std::string> lines = sizeMessage(out.rows, out.columns);
  clearTerminal(out.writer);
  int top = (out.rows - static_cast<int>(lines.size())) / 2;
  for (const std::string& line : lines) {
    int width = static_cast<int>(line.size());
    int left = width < out.columns ? (out.columns - width) / 2 : 0;
    writeText(out.writer, top++, left, line);
  }
  out.sizeMessageShown = true;
}

// Every cell, on a terminal cleared first (the room around the screen in
// its own colours).
void paintWholeScreen(ScreenOutput& out, const ScreenSnapshot& cells) {
  clearTerminal(out.writer);
  if (!out.unicode) out.writer.bytes += out.writer.codes.lineDrawingEnable;
  for (std::size_t i = 0; i < cells.size(); i += 2) paintCell(out, i, cells[i], cells[i + 1]);
  out.whole = true;
  out.sizeMessageShown = false;
}

}  // namespace

void startScreenOutput(ScreenOutput& out, bool unicode, int rows, int columns) {
  out.unicode = unicode;
  out.writer.codes = readTerminalCodes();
  int colours = out.writer.codes.colours;
  out.colours = colours >= 256  ? ColourMode::palette256
                : colours >= 16 ? ColourMode::sixteen
                : colours >= 8  ? ColourMode::eight
                                : ColourMode::none;
  resizeScreenOutput(out, rows, columns);
}

void resizeScreenOutput(ScreenOutput& out, int rows, int columns) {
  out.rows = rows;
  out.columns = columns;
  out.writer.rows = rows;
  out.writer.columns = columns;
  out.rowOffset = rows > screenRows ? (rows - screenRows) / 2 : 0;
  out.columnOffset = columns > screenColumns ? (columns - screenColumns) / 2 : 0;
  forgetShownCells(out);
}

void forgetShownCells(ScreenOutput& out) {
  out.whole = false;
  out.sizeMessageShown = false;
  forgetTerminalState(out.writer);
}

bool showsCells(const ScreenOutput& out, const ScreenSnapshot& cells) {
  if (!terminalLargeEnough(out.rows, out.columns)) return out.sizeMessageShown;
  return out.whole && cells == out.shown;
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
    for (std::size_t i = 0; i < cells.size(); i += 2) {
      if (cells[i] != out.shown[i] || cells[i + 1] != out.shown[i + 1]) {
        paintCell(out, i, cells[i], cells[i + 1]);
      }
    }
  }
  out.shown = cells;
}

std::string takeScreenBytes(ScreenOutput& out) {
  std::string bytes;
  bytes.swap(out.writer.bytes);
  return bytes;
}

}  // namespace kez
