// The frames the platform core gives the terminal, made into bytes in the
// terminal's own codes (screen_output.h). Every terminal is given frames
// that blink (their blinking characters hidden in the blink's second half,
// at the PC's rate, as the window and the page blink them), and never the
// blink attribute: terminals blink it at rates of their own or not at all,
// and some by their TERM alone. Nothing here writes itself.
#pragma once

#include <string>

#include "platform/cells.h"
#include "platform/terminal/screen_output.h"

namespace kez {

struct TerminalScreen {
  ScreenOutput output;
  bool repaintEverything = false;  // every cell at every refresh, to measure the saving
  long refreshes = 0;              // refreshes that made bytes, since the start
};

// The frame made into bytes: the cells that changed since the last, or
// every cell after the terminal lost what it showed (or the size message,
// where it is too small).
void showFrame(TerminalScreen& s, const ScreenSnapshot& frame);

// The bytes made so far, taken to be written.
std::string takeTerminalBytes(TerminalScreen& s);

}  // namespace kez
