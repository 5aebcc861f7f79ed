// The game's cells on the terminal, through ncurses: CP437 as Unicode (or
// line-drawing stand-ins where the locale is not UTF-8), the PC colours as
// near as the terminal can show them, blink, and the 80 x 25 screen centred
// in a larger terminal or a message saying what size it needs. Only cells
// that changed since the last present are sent.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/cells.h"

namespace kez {

// How many colours the terminal shows, and so how the PC's 16 are shown.
enum class ColourMode {
  none,        // attributes only
  eight,       // bright foregrounds as bold
  sixteen,     // the terminal's 16 colours, in its theme
  palette256,  // the PC palette itself, from the 256-colour cube
};

// How one cell is shown: the character (or a VT100 line-drawing letter),
// terminal colour numbers and the attributes.
struct CellLook {
  char32_t character = U' ';
  char lineDrawing = 0;  // when not 0: the line-drawing character to show instead
  int foreground = -1;   // -1: the terminal's own colour
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// The look of a CP437 character code with its attribute byte. `unicode` is
// set when the terminal takes UTF-8; otherwise box and block characters get
// line-drawing stand-ins.
CellLook lookOfCell(int character, int attribute, ColourMode colours, bool unicode);

// A terminal of this size shows the 80 x 25 screen whole.
bool terminalLargeEnough(int rows, int columns);

// The lines shown instead of the screen in a terminal too small for it:
// the size needed, the size it has, and what it lacks ("one more row").
std::vector<std::string> sizeMessage(int rows, int columns);

struct ScreenOutput {
  ColourMode colours = ColourMode::none;
  bool unicode = true;
  int rows = 0;  // the terminal's size
  int columns = 0;
  int rowOffset = 0;  // the screen's top left cell is at (1 + rowOffset, 1 + columnOffset)
  int columnOffset = 0;
  bool whole = false;  // the terminal shows the screen whole and `shown` is what it shows
  bool sizeMessageShown = false;
  ScreenSnapshot shown{};
  std::map<int, int> pairs;  // colour pair numbers by foreground * 1024 + background
};

// Chooses the colour mode from the terminal's colours; ncurses is set up.
void startScreenOutput(ScreenOutput& out, bool unicode, int rows, int columns);

// Shows the cells: the changed ones, or all of them when the terminal was
// cleared, resized or `everything` is set; or the size message.
void showCells(ScreenOutput& out, const ScreenSnapshot& cells, bool everything);

// The terminal has a new size.
void resizeScreenOutput(ScreenOutput& out, int rows, int columns);

// The terminal's contents are lost (after a suspend): draw everything again.
void forgetShownCells(ScreenOutput& out);

}  // namespace kez
