// The platform in a window of its own (SDL2): the cells drawn by the pixel
// renderer, keys and the mouse taken from SDL's events, the beep played as
// a tone, every wait spent in SDL's event wait.
//
// The window keeps answering while the game pauses or polls: each look at
// the events also redraws what has changed, uncovered or blinked. Closing
// the window (or SIGINT or SIGTERM, which SDL turns into the same request)
// ends the program at once with status 0, from inside whichever wait or
// poll sees it: the game stores nothing, so nothing is lost.
#pragma once

#include <SDL_events.h>

#include <string>

#include "platform/core/idle_polls.h"
#include "platform/core/key_buffer.h"
#include "platform/platform.h"
#include "platform/core/pointer_state.h"
#include "platform/window/window_display.h"
#include "platform/window/window_sound.h"

namespace kez {

class WindowPlatform : public Platform {
 public:
  WindowPlatform() = default;
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;
  ~WindowPlatform() override { close(); }

  // Opens the window. On failure returns false with one line in `error`
  // saying why (no display, for one).
  bool open(std::string& error);

  // Closes the window and stops SDL; safe to call again.
  void close();

  // The pictures drawn since the window opened.
  long framesDrawn() const { return display_.framesDrawn; }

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
  void takeEvents(long waitMilliseconds);
  void takeEvent(const SDL_Event& event);
  void takeWindowEvent(Uint8 what);
  void takeKeyDown(const SDL_KeyboardEvent& key);
  void takeText(const char* text);
  void takeKey(std::string key);
  void takeMouse(int x, int y);
  void pointerByMouse();
  void refresh();
  void drawChanges(const ScreenSnapshot& frame);
  long millisecondsToBlink() const;
  void waitFor(long milliseconds, bool endOnKey);
  void pollFindsNothing();
  [[noreturn]] void quit();

  WindowDisplay display_;
  WindowSound sound_;
  PointerState pointer_;
  KeyBuffer keys_;
  long keysPressed_ = 0;  // keys pressed since the start, taken or refused
  // The number-row digit of the key that went down last, until its text.
  char numberRowDigit_ = 0;
  IdlePolls idlePolls_;
  int heldButtons_ = 0;
  bool pointerShown_ = false;
  ScreenSnapshot cells_{};  // as the game last presented them
  bool blinking_ = false;   // some cell of them blinks
  // What the window shows, to know when to draw again.
  bool stale_ = true;       // the cells changed since they were drawn
  bool uncovered_ = false;  // the window wants its picture again
  bool drawnBlink_ = true;
  PointerCell drawnPointer_;
  ScreenSnapshot drawnFrame_{};  // as the window shows it
};

}  // namespace kez
