#include "play_in_window.h"

#include <cstdio>
#include <memory>
#include <string>

#include "flow/program.h"

namespace kez {

int playInWindow(WindowPlatform& window) {
  std::string error;
  if (!window.open(error)) {
    std::fprintf(stderr, "kez-window: %s\n", error.c_str());
    return 1;
  }
  auto g = std::make_unique<GameState>();
  g->platform = &window;
  programStart(*g);
  window.close();
  return 0;
}

}  // namespace kez
