// The platform in a web page: the cells drawn by the pixel renderer onto the
// page's canvas, keys and the pointer taken from the page's events, every
// wait spent in the browser's event loop (the game's stack kept meanwhile,
// so its own loops and pauses run as they are).
#pragma once

#include <string>

#include "platform/core/key_buffer.h"
#include "platform/platform.h"
#include "platform/core/pointer_state.h"
#include "render/renderer.h"

namespace kez {

class WebPlatform : public Platform {
 public:
  // The longest wait for the page once the game counts as waiting
  // (waitingPolls empty polls in a row). Input ends the wait at once and so
  // does the next change of the blink, so only an idle screen waits this long.
  static constexpr int waitingPollMilliseconds = 1000;

  // Tells the page that the program has ended.
  void announceEnd();

  void present(const ScreenSnapshot& cells) override;
  std::string readKey() override;
  void pause(int seconds) override;
  void sleepMilliseconds(int milliseconds) override;
  void beep() override;
  int secondsSinceMidnight() override;
  bool pointerPresent() override;
  std::string pointerVersion() override;
  PointerReading readPointer() override;
  void setPointerShown(bool shown) override;
  void movePointer(int row, int column) override;
  void resetPointer() override;

 private:
  void takeEvents();
  void show();
  void drawChanges(const ScreenSnapshot& frame);
  void waitOnPage(long milliseconds);
  void waitFor(long milliseconds, bool endOnKey);
  void pollFindsNothing();
  long millisecondsUntilBlinkChanges() const;

  KeyBuffer keys_;
  long keysArrived_ = 0;     // keys typed since the start, refused ones too
  PointerState pointer_;
  bool pointerShown_ = false;
  int idlePolls_ = 0;

  ScreenSnapshot cells_{};   // as the game last presented them
  bool presented_ = false;
  bool blinking_ = false;    // some presented cell blinks

  // What the canvas shows, to draw again only when it would change.
  ScreenSnapshot drawnCells_{};
  ScreenSnapshot drawnFrame_{};  // as the canvas shows it
  PointerCell drawnPointer_;
  bool drawnBlinkShown_ = true;
  bool drawn_ = false;
  ScreenImage image_;
};

}  // namespace kez
