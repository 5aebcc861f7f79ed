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

class WebPlatform : public PlatformCore {
 public:
  WebPlatform();

  // Tells the page that the program has ended.
  void announceEnd();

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

  ScreenImage image_;
};

}  // namespace kez
