// Kez in a web page: the whole game on the page's canvas, played with the
// page's keys and pointer; when it ends, the page says so.
#include <memory>

#include "flow/program.h"
#include "game_state.h"
#include "platform/web/web_platform.h"
#include "screen/cell_text.h"
#include "screen/screen_reading.h"

// The page's screen reader is told what the screen says, read from its
// cells by the screen's own reading; the platform, below the screen,
// is handed this routine.
static kez::PageWords readForPage(const kez::ScreenSnapshot& before,
                                  const kez::ScreenSnapshot& now) {
  kez::ScreenReading reading = kez::readScreen(now);
  return {kez::joinLines(kez::newlySaid(kez::readScreen(before), reading)),
          kez::joinLines(reading.whole)};
}

int main() {
  kez::WebPlatform page;
  page.readScreenWith(readForPage);
  auto g = std::make_unique<kez::GameState>();
  g->platform = &page;
  kez::programStart(*g);
  page.announceEnd();
  return 0;
}
