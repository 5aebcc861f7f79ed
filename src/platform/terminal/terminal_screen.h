// The cells on their way to the terminal: the ones to show, paced by
// frame_pacing.h, made into bytes by screen_output.h. The platform calls
// these at its presents, waits and reads with the monotonic clock's time,
// and writes the bytes made to the terminal after each call; nothing here
// waits or writes itself.
#pragma once

#include <string>

#include "platform/cells.h"
#include "platform/terminal/frame_pacing.h"
#include "platform/terminal/screen_output.h"

namespace kez {

struct TerminalScreen {
  ScreenOutput output;
  FramePacing pacing;
  ScreenSnapshot cells{};  // to be shown
  bool haveCells = false;  // nothing is shown before the first cells come
  bool repaintEverything = false;  // every cell at every refresh, to measure the saving
  long refreshes = 0;  // refreshes made since the start
};

// The cells to show are now these (a present, the pointer moved): they
// are made into bytes at once or held for the frame.
void offerCells(TerminalScreen& s, const ScreenSnapshot& cells, long now);

// Before a wait of `microseconds` (-1: until input comes): the cells
// waiting are made into bytes if the wait is a frame or longer. Returns how
// long to wait, cut short to when cells waiting are due.
long beforeWait(TerminalScreen& s, long microseconds, long now);

// After a wait or a poll: the cells waiting, if they are due.
void afterWait(TerminalScreen& s, long now);

// A key or a click was read: the cells waiting, and the next cells offered.
void inputRead(TerminalScreen& s, long now);

// The cells now, waiting or not (the terminal was resized or cleared).
void refreshNow(TerminalScreen& s, long now);

// The bytes made so far, taken to be written.
std::string takeTerminalBytes(TerminalScreen& s);

}  // namespace kez
