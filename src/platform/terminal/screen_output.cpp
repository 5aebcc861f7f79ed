#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include "platform/terminal/screen_output.h"

#include <curses.h>

#include <array>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/cp437.h"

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

// The colour pair for terminal colours, made the first time it is needed.
int pairFor(ScreenOutput& out, int foreground, int background) {
  if (out.colours == ColourMode::none) return 0;
  int key = foreground * 1024 + background;
  auto found = out.pairs.find(key);
  if (found != out.pairs.end()) return found->second;
  int pair = static_cast<int>(out.pairs.size()) + 1;
  if (pair >= COLOR_PAIRS) return 0;
  init_pair(static_cast<short>(pair), static_cast<short>(foreground), static_cast<short>(background));
  out.pairs[key] = pair;
  return pair;
}

// A Unicode character the non-UTF-8 locale cannot show becomes "?".
wchar_t showable(char32_t u, bool unicode) {
  if (unicode || u < 0x80) return static_cast<wchar_t>(u);
  return std::wctob(static_cast<wint_t>(u)) != EOF ? static_cast<wchar_t>(u) : L'?';
}

// Puts one game cell at its place in the terminal.
void paintCell(ScreenOutput& out, std::size_t index, int character, int attribute) {
  CellLook look = lookOfCell(character, attribute, out.colours, out.unicode);
  int y = static_cast<int>(index / 2) / screenColumns + out.rowOffset;
  int x = static_cast<int>(index / 2) % screenColumns + out.columnOffset;
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  int pair = pairFor(out, look.foreground, look.background);
  if (look.lineDrawing != 0) {
    chtype c = NCURSES_ACS(look.lineDrawing);
    mvwaddch(stdscr, y, x, c | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
    return;
  }
  wchar_t text[2] = {showable(look.character, out.unicode), L'\0'};
  cchar_t cell;
  setcchar(&cell, text, attributes, static_cast<short>(pair), nullptr);
  mvwadd_wch(stdscr, y, x, &cell);
}

// The message for a terminal too small for the screen, centred in it.
void showSizeMessage(ScreenOutput& out) {
  std::vector<std::string> lines = sizeMessage(out.rows, out.columns);
  werase(stdscr);
  int top = (out.rows - static_cast<int>(lines.size())) / 2;
  for (const std::string& line : lines) {
    int width = static_cast<int>(line.size());
    int left = width < out.columns ? (out.columns - width) / 2 : 0;
    mvwaddnstr(stdscr, top++, left, line.c_str(), out.columns - left);
  }
  out.sizeMessageShown = true;
}

}  // namespace

void startScreenOutput(ScreenOutput& out, bool unicode, int rows, int columns) {
  out.unicode = unicode;
  out.colours = ColourMode::none;
  if (has_colors() && start_color() == OK) {
    if (COLORS >= 256) {
      out.colours = ColourMode::palette256;
    } else if (COLORS >= 16) {
      out.colours = ColourMode::sixteen;
    } else if (COLORS >= 8) {
      out.colours = ColourMode::eight;
    }
  }
  resizeScreenOutput(out, rows, columns);
}

void resizeScreenOutput(ScreenOutput& out, int rows, int columns) {
  if (is_term_resized(rows, columns)) resizeterm(rows, columns);
  out.rows = rows;
  out.columns = columns;
  out.rowOffset = rows > screenRows ? (rows - screenRows) / 2 : 0;
  out.columnOffset = columns > screenColumns ? (columns - screenColumns) / 2 : 0;
  forgetShownCells(out);
}

void forgetShownCells(ScreenOutput& out) {
  out.whole = false;
  out.sizeMessageShown = false;
}

void showCells(ScreenOutput& out, const ScreenSnapshot& cells, bool everything) {
  if (!terminalLargeEnough(out.rows, out.columns)) {
    if (!out.sizeMessageShown) showSizeMessage(out);
    out.whole = false;
    wrefresh(stdscr);
    return;
  }
  if (!out.whole || everything) {
    werase(stdscr);
    clearok(curscr, TRUE);
    for (std::size_t i = 0; i < cells.size(); i += 2) paintCell(out, i, cells[i], cells[i + 1]);
    out.whole = true;
    out.sizeMessageShown = false;
  } else {
    for (std::size_t i = 0; i < cells.size(); i += 2) {
      if (cells[i] != out.shown[i] || cells[i + 1] != out.shown[i + 1]) {
        paintCell(out, i, cells[i], cells[i + 1]);
      }
    }
  }
  out.shown = cells;
  wrefresh(stdscr);
}

}  // namespace kez
