#include "emulated_terminal.h"

#include <vterm.h>

#include <cwchar>
#include <sstream>

namespace kez::test {

namespace {

int scrolledLine(int, const VTermScreenCell*, void* user) {
  ++*static_cast<int*>(user);
  return 1;
}

const VTermScreenCallbacks callbacks = [] {
  VTermScreenCallbacks c{};
  c.sb_pushline = scrolledLine;
  return c;
}();

int colourIndex(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return -1;
  }
  return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -2;
}

// What the VT100 line-drawing set shows for the letters the output uses.
char32_t lineDrawingCharacter(char letter) {
  switch (letter) {
    case 'l':
      return U'┌';
    case 'k':
      return U'┐';
    case 'm':
      return U'└';
    case 'j':
      return U'┘';
    case 't':
      return U'├';
    case 'u':
      return U'┤';
    case 'v':
      return U'┴';
    case 'w':
      return U'┬';
    case 'n':
      return U'┼';
    case 'q':
      return U'─';
    case 'x':
      return U'│';
    case 'a':
      return U'▒';
    case '~':
      return U'·';
    case 'f':
      return U'°';
    case 'g':
      return U'±';
    case solidBlockLetter:
      return U'0';  // the Linux console's solid block, which this emulator does not know
    default:
      return U'?';
  }
}

// What a terminal without line drawing is sent instead.
char32_t plainCharacter(char letter) {
  switch (letter) {
    case 'q':
      return U'-';
    case 'x':
      return U'|';
    case 'a':
      return U':';
    case '~':
      return U'o';
    case 'f':
      return U'\'';
    case 'g':
      return U'#';
    default:
      return U'+';
  }
}

std::string utf8(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

std::string describe(const EmulatedCell& c) {
  std::ostringstream text;
  text << "'" << utf8(c.character) << "' " << c.foreground << " on " << c.background
       << (c.bold ? " bold" : "") << (c.blink ? " blink" : "") << (c.reverse ? " reverse" : "");
  return text.str();
}

// The shown cell looks as the wanted one does. A blank that is not
// reversed shows its background alone: its foreground, bold and blink
// cannot be seen and do not count.
bool sameCell(const EmulatedCell& want, const EmulatedCell& shown) {
  if (want.character != shown.character || want.background != shown.background ||
      want.reverse != shown.reverse) {
    return false;
  }
  if (want.character == U' ' && !want.reverse) return true;
  return want.foreground == shown.foreground && want.bold == shown.bold &&
         want.blink == shown.blink;
}

}  // namespace

EmulatedTerminal::EmulatedTerminal(int rows, int columns, bool utf8)
    : vt_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
  vterm_set_utf8(vt_, utf8 ? 1 : 0);
  VTermScreen* screen = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen, &callbacks, &scrolled_);
  vterm_screen_reset(screen, 1);
}

EmulatedTerminal::~EmulatedTerminal() { vterm_free(vt_); }

void EmulatedTerminal::feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

EmulatedCell EmulatedTerminal::cell(int row, int column) const {
  VTermScreenCell c{};
  vterm_screen_get_cell(vterm_obtain_screen(vt_), VTermPos{row, column}, &c);
  EmulatedCell e;
  e.character = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
  e.foreground = colourIndex(c.fg, true);
  e.background = colourIndex(c.bg, false);
  e.bold = c.attrs.bold != 0;
  e.blink = c.attrs.blink != 0;
  e.reverse = c.attrs.reverse != 0;
  return e;
}

int EmulatedTerminal::cursorRow() const {
  VTermPos at{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &at);
  return at.row;
}

int EmulatedTerminal::cursorColumn() const {
  VTermPos at{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &at);
  return at.col;
}

std::string EmulatedTerminal::rowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) text += utf8(cell(row, column).character);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

EmulatedCell expectedCell(const ScreenOutput& out, int character, int attribute) {
  CellLook look = lookOfCell(character, attribute, out.colours, out.unicode, out.blocks);
  EmulatedCell e;
  e.foreground = look.foreground;
  e.background = look.background;
  e.bold = look.bold;
  e.blink = look.blink;
  e.reverse = look.reverse;
  if (look.lineDrawing != 0) {
    bool drawn = out.writer.codes.lineDrawing[static_cast<unsigned char>(look.lineDrawing)] != 0;
    e.character = drawn ? lineDrawingCharacter(look.lineDrawing) : plainCharacter(look.lineDrawing);
  } else if (out.unicode) {
    e.character = look.character;
  } else {
    e.character = look.character < 0x80 ? look.character : U'?';
  }
  return e;
}

std::string differingCells(const EmulatedTerminal& terminal, const ScreenOutput& out,
                           const ScreenSnapshot& cells, int limit) {
  std::ostringstream text;
  int found = 0;
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      std::size_t i = cellIndex(row, column);
      EmulatedCell want = expectedCell(out, cells[i], cells[i + 1]);
      EmulatedCell got = terminal.cell(row - 1 + out.rowOffset, column - 1 + out.columnOffset);
      if (sameCell(want, got)) continue;
      if (++found <= limit) {
        text << "row " << row << ", column " << column << ": wanted " << describe(want)
             << ", shown " << describe(got) << "\n";
      }
    }
  }
  if (found > limit) text << "... " << found << " cells in all\n";
  return text.str();
}

}  // namespace kez::test
