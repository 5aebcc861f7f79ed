// Kez: the card game for one player against three computer players, in the
// terminal it is started from.
#include <cstdio>
#include <memory>
#include <string>

#include "flow/program.h"
#include "game_state.h"
#include "platform/terminal/terminal_platform.h"

int main() {
  kez::TerminalPlatform terminal;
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
