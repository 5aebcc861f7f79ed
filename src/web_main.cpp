// Kez in a web page: the whole game on the page's canvas, played with the
// page's keys and pointer; when it ends, the page says so.
#include <memory>

#include "flow/program.h"
#include "game_state.h"
#include "platform/web/web_platform.h"

int main() {
  kez::WebPlatform page;
  auto g = std::make_unique<kez::GameState>();
  g->platform = &page;
  kez::programStart(*g);
  page.announceEnd();
  return 0;
}
