#include "platform/terminal/terminal_screen.h"

namespace kez {

void showFrame(TerminalScreen& s, const ScreenSnapshot& frame) {
  std::size_t before = s.output.writer.bytes.size();
  ScreenSnapshot steady = frame;  // it blinks already: no attribute to blink it again
  for (std::size_t at = 1; at < steady.size(); at += 2) steady[at] &= 0x7F;
  showCells(s.output, steady, s.repaintEverything);
  if (s.output.writer.bytes.size() > before) ++s.refreshes;
}

std::string takeTerminalBytes(TerminalScreen& s) { return takeScreenBytes(s.output); }

}  // namespace kez
