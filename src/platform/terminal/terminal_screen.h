// The frames the platform core gives the terminal, made into bytes in the
// terminal's own codes (screen_output.h). A terminal that blinks is given
// the blink attribute and blinks the cells itself; one that does not is
// given frames that blink (their blinking characters hidden in the blink's
// second half) with the attribute left out. Nothing here writes itself.
#pragma once

#include <string>
#include <string_view>

#include "platform/cells.h"
#include "platform/terminal/screen_output.h"

namespace kez {

struct TerminalScreen {
  ScreenOutput output;
  bool blinks = true;              // the terminal blinks cells with the blink attribute
  bool repaintEverything = false;  // every cell at every refresh, to measure the saving
  long refreshes = 0;              // refreshes that made bytes, since the start
};

// Whether a terminal blinks the cells it is told to. One whose terminfo
// has no blink cannot (kitty's, for one); alacritty and rxvt-unicode
// list it but show blinking text steady, which is told by their TERM or,
// for alacritty started with another TERM or under a multiplexer, by the
// window it sets in the environment (`alacrittyWindow`). A terminal that
// ignores blink under another name cannot be told: it is taken to blink.
bool terminalBlinks(const TerminalCodes& codes, std::string_view term, bool alacrittyWindow);

// The frame made into bytes: the cells that changed since the last, or
// every cell after the terminal lost what it showed (or the size message,
// where it is too small).
void showFrame(TerminalScreen& s, const ScreenSnapshot& frame);

// The bytes made so far, taken to be written.
std::string takeTerminalBytes(TerminalScreen& s);

}  // namespace kez
