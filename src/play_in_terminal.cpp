#include "play_in_terminal.h"

#include <cstdio>
#include <memory>
#include <string>

#include "flow/program.h"

namespace kez {

int playInTerminal(TerminalPlatform& terminal) {
  std::string error;
  if (!terminal.open(error)) {
    std::fprintf(stderr, "kez: %s\n", error.c_str());
    return 1;
  }
  auto g = std::make_unique<GameState>();
  g->platform = &terminal;
  programStart(*g);
  terminal.close();
  return 0;
}

}  // namespace kez
