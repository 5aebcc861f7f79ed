/*
 * Turns frames into terminal bytes that gather in the output until taken, the blink bit cleared
 * first where the terminal does not blink.
 */
#include "platform/terminal/terminal_screen.h"

namespace kez {

bool terminalBlinks(const TerminalCodes& codes, std::string_view term, bool alacrittyWindow) {
  if (codes.blink.empty() || alacrittyWindow) return false;
  // Matched as prefixes, so rxvt-unicode-256color counts too.
  return !term.starts_with("alacritty") && !term.starts_with("rxvt-unicode");
}

void showFrame(TerminalScreen& s, const ScreenSnapshot& frame) {
  std::size_t before = s.output.writer.bytes.size();
  if (s.blinks) {
    showCells(s.output, frame, s.repaintEverything);
  } else {
    ScreenSnapshot steady = frame;  // it blinks already: no attribute to blink it again
    // Attributes sit at odd indexes; 0x9E becomes 0x1E, its colours kept.
    for (std::size_t at = 1; at < steady.size(); at += 2) steady[at] &= 0x7F;
    showCells(s.output, steady, s.repaintEverything);
  }
  // Bytes of an earlier frame may still be untaken, so only growth counts.
  if (s.output.writer.bytes.size() > before) ++s.refreshes;
}

std::string takeTerminalBytes(TerminalScreen& s) { return takeScreenBytes(s.output); }

}  // namespace kez
