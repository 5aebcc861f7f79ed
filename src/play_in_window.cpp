#include "play_in_window.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "card_back_icon.h"
#include "flow/program.h"

namespace kez {

// The icon at a size taskbars and window lists show well.
constexpr int windowIconSize = 64;

int playInWindow(WindowPlatform& window) {
  IconImage icon = cardBackIcon(windowIconSize);
  window.setIcon({icon.size, std::move(icon.rgba)});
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
