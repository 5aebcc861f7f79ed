// The platform in a window of its own (SDL2): the cells drawn by the pixel
// renderer, keys and the mouse taken from SDL's events, the beep played as
// a tone, every wait spent in SDL's event wait.
//
// The window keeps answering while the game pauses or polls: each look at
// the events also draws what has changed or blinked, at most once a display
// frame (the platform core's pacing), and shows the picture again where
// the window was uncovered. A game waiting for its player waits in SDL's
// event wait with no timeout while nothing is due. When the game parks its
// pointer, the mouse is moved with it while it is over the window, so the
// next click lands where the pointer is drawn.
//
// Closing the window ends the program with status 0, from inside whichever
// wait or poll sees the request: at once before the first key or click and
// once the game has ended (the game stores nothing, so nothing is lost);
// while a game is under way only when the player, asked, says so. An ending
// signal never asks: it ends the program within a fifth of a second,
// whatever the display does, by the signal (ending_signals.h).
#pragma once

#include <SDL_events.h>

#include <string>
#include <utility>

#include "platform/core/layout_keys.h"
#include "platform/core/platform_core.h"
#include "platform/window/window_display.h"
#include "platform/window/window_sound.h"

namespace kez {

class WindowPlatform : public PlatformCore {
 public:
  WindowPlatform() = default;
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;
  ~WindowPlatform() override { close(); }

  // The icon the window is to open with.
  void setIcon(WindowIcon icon) { icon_ = std::move(icon); }

  // Opens the window. On failure returns false with one line in `error`
  // saying why (no display, for one).
  bool open(std::string& error);

  // Closes the window and stops SDL; safe to call again.
  void close();

  void beep() override;
  void gameEnded() override;
  int secondsSinceMidnight() override;
  bool pointerPresent() override;
  std::string pointerVersion() override;

 protected:
  long long nowMicroseconds() override;
  void takeInput(long long wait) override;
  void drawFrame(const ScreenSnapshot& frame, const CellSet& damage) override;
  void pointerPlaced(int row, int column) override;

 private:
  void takeEvent(const SDL_Event& event);
  void takeWindowEvent(Uint8 what);
  void takeKeyDown(const SDL_KeyboardEvent& key);
  void takeText(const char* text);
  void takeMouse(int x, int y, bool motion);
  void pointerByMouse();
  void mouseEntered();
  void closeAsked();
  void endWhenSignalled();
  [[noreturn]] void quit();

  WindowIcon icon_;
  WindowDisplay display_;
  WindowSound sound_;
  // The place of the key that went down last, until its text.
  KeyPlace keyPlace_;
  int heldButtons_ = 0;
  bool gameUnderWay_ = false;  // from the first key or click until the game ends
  bool parkWaiting_ = false;   // the game parked its pointer while the mouse was elsewhere
  bool skipEntryMotion_ = false;
  bool centred_ = false;    // the picture put in the middle of the usable area, once framed
  bool uncovered_ = false;  // the window wants its picture again
};

}  // namespace kez
