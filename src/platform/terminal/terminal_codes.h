// What the terminal's terminfo entry says about showing cells: the strings
// that move the cursor, set colours and attributes, clear the screen and
// switch to line drawing, and how its right margin behaves. Read once when
// the terminal is set up; padding is left out, as no terminal the game runs
// on still needs it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kez {

struct TerminalCodes {
  std::string move;  // cup, with its two parameters still to fill in
  std::string clear;
  std::string normal;  // sgr0: every attribute and colour off
  std::string bold;
  std::string blink;
  std::string reverse;
  std::string backspace;  // cub1: one column left
  std::string lineDrawingOn;  // smacs
  std::string lineDrawingOff;  // rmacs
  std::string lineDrawingEnable;  // enacs, sent once before smacs works
  std::string marginsOff;  // rmam: writing the last column does not wrap
  std::string marginsOn;  // smam
  // The terminal's character for each VT100 line-drawing letter (acsc);
  // 0 where it has none.
  std::array<char, 128> lineDrawing{};
  // The colour strings for colours 0 to colours - 1 (setaf and setab, or
  // setf and setb with the numbers they use).
  std::vector<std::string> foreground;
  std::vector<std::string> background;
  int colours = 0;
  int noColourWith = 0;  // ncv: attributes that cannot go with colours
  bool autoMargins = false;  // am: writing the last column wraps
  bool lazyWrap = false;  // xenl: ... only when the next character comes
};

// The codes of the terminal ncurses or setupterm has set up.
TerminalCodes readTerminalCodes();

// The cursor move to row and column, both from 0.
std::string moveCode(const TerminalCodes& codes, int row, int column);

// Bits of noColourWith, as terminfo numbers them.
constexpr int noColourReverse = 4;
constexpr int noColourBlink = 8;
constexpr int noColourBold = 32;

}  // namespace kez
