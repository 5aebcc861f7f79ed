// The game on the real terminal as scripts/figures.sh measures it: at a fixed
// time of day, so that the same keys play the same game every run, and with
// --repaint-everything sending every cell at every present, to compare with
// sending only the cells that changed.
#include <cstdio>
#include <memory>
#include <string>

#include "flow/program.h"
#include "game_state.h"
#include "platform/terminal/terminal_platform.h"

namespace {

class FixedClockTerminal : public kez::TerminalPlatform {
 public:
  int secondsSinceMidnight() override { return 12 * 3600; }
};

}  // namespace

int main(int argc, char** argv) {
  FixedClockTerminal terminal;
  terminal.repaintEverything = argc > 1 && std::string(argv[1]) == "--repaint-everything";
  std::string error;
  if (!terminal.open(error)) {
    std::fprintf(stderr, "kez: %s\n", error.c_str());
    return 1;
  }
  auto g = std::make_unique<kez::GameState>();
  g->platform = &terminal;
  kez::programStart(*g);
  terminal.close();
  return 0;
}
