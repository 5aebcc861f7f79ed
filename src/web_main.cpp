// Kez in a web page: the whole game on the page's canvas, played with the
// page's keys and pointer; when it ends, the page says so.
#include <memory>
#include <utility>

#include "flow/program.h"
#include "game_state.h"
#include "platform/web/web_platform.h"
#include "screen/cell_text.h"
#include "screen/screen_reading.h"

// The page's screen reader is told what the screen says, read from its
// cells by the screen's own reading; the platform, below the screen,
// is handed this routine. The cells read before are those read last time,
// as a rule, and their reading is kept rather than made again.
static kez::PageWords readForPage(const kez::ScreenSnapshot& before,
                                  const kez::ScreenSnapshot& now) {
  static kez::ScreenSnapshot lastCells{};
  static kez::ScreenReading lastReading = kez::readScreen(lastCells);
  kez::ScreenReading earlier =
      before == lastCells ? std::move(lastReading) : kez::readScreen(before);
  kez::ScreenReading reading = kez::readScreen(now);
  kez::PageWords words{kez::joinLines(kez::newlySaid(earlier, reading)),
                       kez::joinLines(reading.whole)};
  lastCells = now;
  lastReading = std::move(reading);
  return words;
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
