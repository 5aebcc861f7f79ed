// The game's cells on the terminal, in its own terminfo codes: CP437 as
// Unicode (or line-drawing stand-ins where the locale is not UTF-8), the PC
// colours as near as the terminal can show them, blink, and the 80 x 25
// screen centred in a larger terminal or a message saying what size it
// needs. Only the cells that look other than the terminal shows them are
// sent, by the writer's cheapest codes (terminal_writer.h).
#pragma once

#include <string>
#include <vector>

#include "platform/cells.h"
#include "platform/terminal/refresh_orders.h"
#include "platform/terminal/terminal_writer.h"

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

// The VT100 line-drawing letter of a solid block (acsc lists it on the
// Linux console).
constexpr char solidBlockLetter = '0';

// What a terminal has to show a full block of a bright colour with, where
// a blank of that colour cannot be had in 8 colours: backgrounds 8 to 15
// set by their colour alone, and the line-drawing set's solid block.
struct BlockShowing {
  bool brightBackgrounds = true;
  bool solidBlock = false;
};

// The look of a CP437 character code with its attribute byte. `unicode` is
// set when the terminal takes UTF-8; otherwise box and block characters get
// line-drawing stand-ins. A full block is a blank of its colour where one
// can show it (`blocks`), else the block in its colour.
CellLook lookOfCell(int character, int attribute, ColourMode colours, bool unicode,
                    const BlockShowing& blocks = {});

// A terminal of this size shows the 80 x 25 screen whole.
bool terminalLargeEnough(int rows, int columns);

// The lines shown instead of the screen in a terminal too small for it:
// the size needed, the size it has, what it lacks ("one more row"), and
// the keys that leave the game (the platform serves them). Where the size
// is not known to be the terminal's (it reports none, and the size taken
// is its terminfo entry's or ncurses' guess), that it cannot be told.
std::vector<std::string> sizeMessage(int rows, int columns, bool sizeKnown = true);

struct ScreenOutput {
  ColourMode colours = ColourMode::none;
  BlockShowing blocks;
  bool unicode = true;
  int rows = 0;  // the terminal's size
  int columns = 0;
  bool sizeKnown = true;  // that size is the terminal's, not a guess
  int rowOffset = 0;      // the screen's top left cell is at (1 + rowOffset, 1 + columnOffset)
  int columnOffset = 0;
  bool whole = false;  // the terminal shows the screen whole and `shown` is what it shows
  bool sizeMessageShown = false;
  // The blink attribute is sent; off where the platform blinks the cells
  // itself (setBlinkAttribute).
  bool blinkAttribute = true;
  // The order the cells are sent in: the shorter, or one always (to test
  // each, and to measure what the choice saves).
  CellOrder order = CellOrder::shorter;
  int cursorRow = 0;                 // where the cursor is left after every refresh, on the screen
  int cursorColumn = 0;              // (from 1; 0: nowhere in particular)
  ScreenSnapshot shown{};            // the cells last shown
  TerminalWriter writer;             // its bytes are what showCells has not yet had sent
  std::vector<TerminalCell> wanted;  // the cells to show, as the writer takes them
  bool anyUnknown = false;           // the writer knows not what some cells show
};

// Reads the terminal's codes and chooses the colour mode from its colours;
// ncurses (or setupterm) has set the terminal up.
void startScreenOutput(ScreenOutput& out, bool unicode, int rows, int columns);

// Makes the bytes that show the cells: the changed ones, or all of them
// when the terminal was cleared, resized or `everything` is set; or the
// size message.
void showCells(ScreenOutput& out, const ScreenSnapshot& cells, bool everything);

// The terminal shows these cells already (with nothing left to send).
bool showsCells(const ScreenOutput& out, const ScreenSnapshot& cells);

// Leaves the (hidden) cursor at the screen's cell (row, column, from 1; a
// column past the last is held to it) after every refresh from now on, so
// that a reader that follows the cursor finds what the game wrote last.
void leaveCursorAt(ScreenOutput& out, int row, int column);

// Takes the bytes made so far, to be written to the terminal.
std::string takeScreenBytes(ScreenOutput& out);

// Sends the blink attribute or not from now on; the cells shown with it or
// without it are shown again.
void setBlinkAttribute(ScreenOutput& out, bool on);

// The terminal has a new size.
void resizeScreenOutput(ScreenOutput& out, int rows, int columns);

// The terminal's contents are lost, or something else wrote to it (after a
// suspend): draw everything again, taking nothing of its state for known.
void forgetShownCells(ScreenOutput& out);

}  // namespace kez
