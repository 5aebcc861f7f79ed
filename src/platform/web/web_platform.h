// The platform in a web page: the cells drawn by the pixel renderer onto the
// page's canvas, keys and the pointer taken from the page's events, every
// wait spent in the browser's event loop (the game's stack kept meanwhile,
// so its own loops and pauses run as they are). A game waiting for its
// player leaves the browser alone until an event comes or the display
// must change.
#pragma once

#include <string>

#include "platform/core/platform_core.h"
#include "platform/render/renderer.h"

namespace kez {

// The screen as text for the page's screen reader: what it says anew, one
// line a message, and the whole of it.
struct PageWords {
  std::string news;
  std::string view;
};

// Reads the screen from its cells, the ones read before and the ones shown
// now. The layers above make it; the program hands it to the platform.
using ScreenReader = PageWords (*)(const ScreenSnapshot& before, const ScreenSnapshot& now);

class WebPlatform : public PlatformCore {
 public:
  WebPlatform();

  // Tells the page that the program has ended.
  void announceEnd();

  // From now on the page is told, whenever the cells it shows change, what
  // the reader makes of them.
  void readScreenWith(ScreenReader reader);

  void beep() override;
  int secondsSinceMidnight() override;
  bool pointerPresent() override;
  std::string pointerVersion() override;

 protected:
  long long nowMicroseconds() override;
  void takeInput(long long wait) override;
  void drawFrame(const ScreenSnapshot& frame, const CellSet& damage) override;

 private:
  void takeEvents();
  void readForPage();

  ScreenImage image_;
  ScreenReader reader_ = nullptr;
  ScreenSnapshot shownCells_{};  // the cells of the frame drawn last
  ScreenSnapshot readCells_{};   // the cells the reader read last
};

}  // namespace kez
