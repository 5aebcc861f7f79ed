// What the terminal's terminfo entry says about showing cells: the strings
// that move the cursor, set colours and attributes, clear, erase and repeat,
// and switch to line drawing, and how its right margin behaves. Read once
// when the terminal is set up, as the entry's strings alone: the ones with
// parameters are filled in only when they are used. Padding is left out,
// as no terminal the game runs on still needs it.
#pragma once

#include <array>
#include <string>

#include "platform/terminal/terminfo.h"

namespace kez {

struct TerminalCodes {
  std::string move;                           // cup: to a row and a column
  std::string home;                           // to the top left cell
  std::string carriageReturn;                 // cr: to column 0 of the row
  std::string up, down, backspace, right;     // cuu1, cud1, cub1, cuf1: one cell
  std::string upBy, downBy, leftBy, rightBy;  // cuu, cud, cub, cuf: so many cells
  std::string toColumn, toRow;                // hpa, vpa: to a column, to a row
  std::string clear;            // the whole terminal blanked, the cursor at the top left
  std::string eraseLine;        // el: from the cursor to the end of its row
  std::string eraseCharacters;  // ech: so many cells from the cursor on
  std::string repeat;           // rep: a character so many times
  std::string normal;           // sgr0: every attribute and colour off
  std::string bold;
  std::string blink;
  std::string reverse;
  std::string lineDrawingOn;      // smacs
  std::string lineDrawingOff;     // rmacs
  std::string lineDrawingEnable;  // enacs, sent once before smacs works
  std::string marginsOff;         // rmam: writing the last column does not wrap
  std::string marginsOn;          // smam
  // The terminal's character for each VT100 line-drawing letter (acsc);
  // 0 where it has none.
  std::array<char, 128> lineDrawing{};
  // setaf and setab, or setf and setb, which number the first 16 colours
  // as the PC does (blue 1, red 4) rather than as ANSI does (red 1, blue 4).
  std::string setForeground;
  std::string setBackground;
  bool pcColourOrder = false;
  int colours = 0;
  int noColourWith = 0;          // ncv: attributes that cannot go with colours
  bool autoMargins = false;      // am: writing the last column wraps
  bool lazyWrap = false;         // xenl: ... only when the next character comes
  bool backColourErase = false;  // bce: erasing fills with the background colour set
};

// The codes of the terminal ncurses or setupterm has set up.
TerminalCodes readTerminalCodes();

// The cursor move to row and column, both from 0.
std::string moveCode(const TerminalCodes& codes, int row, int column);

// The code that sets a terminal colour (by ANSI numbers, 0 to colours - 1)
// as the foreground or the background; "" for one the terminal lacks.
std::string colourCode(const TerminalCodes& codes, bool foreground, int colour);

// Bits of noColourWith, as terminfo numbers them.
constexpr int noColourReverse = 4;
constexpr int noColourBlink = 8;
constexpr int noColourBold = 32;

}  // namespace kez
