// The platform core on a virtual clock drawing into an emulated terminal
// as the terminal platform draws into a real one: each frame made into the
// terminal's codes (terminal_screen.h) and fed to libvterm, with the time
// and size of every write kept. terminfo is set up by the test (setupterm)
// before one is made.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "emulated_terminal.h"
#include "platform/core/virtual_clock_platform.h"
#include "platform/terminal/terminal_screen.h"

namespace kez::test {

class EmulatedTerminalPlatform : public VirtualClockPlatform {
 public:
  struct Write {
    long long at = 0;
    std::size_t bytes = 0;
    std::string firstRow;  // what the terminal shows on its first row afterwards
  };

  EmulatedTerminalPlatform() { startScreenOutput(screen.output, true, screenRows, screenColumns); }

  TerminalScreen screen;
  EmulatedTerminal terminal{screenRows, screenColumns, true};
  std::vector<Write> writes;
  long long bytes = 0;

 protected:
  void drawFrame(const ScreenSnapshot& frame, const CellSet& damage) override {
    VirtualClockPlatform::drawFrame(frame, damage);
    showFrame(screen, frame);
    std::string sent = takeTerminalBytes(screen);
    if (sent.empty()) return;
    bytes += static_cast<long long>(sent.size());
    terminal.feed(sent);
    writes.push_back({now, sent.size(), terminal.rowText(0)});
  }
};

}  // namespace kez::test
