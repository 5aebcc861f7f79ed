// The game on the real terminal as scripts/figures.sh measures it: at a fixed
// time of day, so that the same keys play the same game every run, and with
// --repaint-everything sending every cell at every present, to compare with
// sending only the cells that changed.
#include <string>

#include "play_in_terminal.h"

namespace {

class FixedClockTerminal : public kez::TerminalPlatform {
 public:
  int secondsSinceMidnight() override { return 12 * 3600; }
};

}  // namespace

int main(int argc, char** argv) {
  FixedClockTerminal terminal;
  terminal.repaintEverything = argc > 1 && std::string(argv[1]) == "--repaint-everything";
  return kez::playInTerminal(terminal);
}
