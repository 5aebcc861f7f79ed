#include "platform/window/window_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/core/local_clock.h"
#include "platform/window/display_errors.h"
#include "platform/window/session_bus.h"
#include "platform/window/window_keys.h"

namespace kez {

namespace {

long long now() { return static_cast<long long>(SDL_GetTicks64()); }


int buttonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return leftButtonBit;
    case SDL_BUTTON_RIGHT:
      return rightButtonBit;
    case SDL_BUTTON_MIDDLE:
      return middleButtonBit;
    default:
      return 0;
  }
}

bool samePointer(const PointerCell& a, const PointerCell& b) {
  if (a.shown != b.shown) return false;
  return !a.shown || (a.row == b.row && a.column == b.column);
}

}  // namespace

bool WindowPlatform::open(std::string& error) {
  askForNoSessionBus();
  endOnDisplayErrors();
  return openWindowDisplay(display_, error);
}

void WindowPlatform::close() {
  stopSound(sound_);
  closeWindowDisplay(display_);
  SDL_Quit();
}

// Ends the program as the window's closing asks.
void WindowPlatform::quit() {
  close();
  std::exit(0);
}

// Takes the events that have come, first waiting up to `waitMilliseconds`
// for one (0: not at all, and never past the blink's next turn), then
// brings the window up to date.
void WindowPlatform::takeEvents(long waitMilliseconds) {
  SDL_Event event;
  long wait = std::min(waitMilliseconds, millisecondsToBlink());
  bool got = wait > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(wait)) != 0
                      : SDL_PollEvent(&event) != 0;
  while (got) {
    takeEvent(event);
    got = SDL_PollEvent(&event) != 0;
  }
  refresh();
}

void WindowPlatform::takeEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit();
    case SDL_WINDOWEVENT:
      takeWindowEvent(event.window.event);
      break;
    case SDL_KEYDOWN:
      takeKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      takeText(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      takeMouse(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      heldButtons_ |= buttonBit(event.button.button);
      takeMouse(event.button.x, event.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      heldButtons_ &= ~buttonBit(event.button.button);
      takeMouse(event.button.x, event.button.y);
      break;
    default:
      break;
  }
}

void WindowPlatform::takeWindowEvent(Uint8 what) {
  switch (what) {
    case SDL_WINDOWEVENT_CLOSE:
      quit();
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      keepMinimumSize(display_);
      pointerByMouse();
      uncovered_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      uncovered_ = true;
      break;
    default:
      break;
  }
}

// A key going down: Alt+Enter is the window's own; other keys join the
// buffer as the PC gives them. The text an Alt key types follows it in the
// queue and is dropped there; a number-row key's digit is kept for the text
// that follows.
void WindowPlatform::takeKeyDown(const SDL_KeyboardEvent& key) {
  numberRowDigit_ = numberRowDigit(key.keysym);
  if (isFullScreenToggle(key.keysym)) {
    if (key.repeat == 0) toggleFullScreen(display_);
    return;
  }
  PcKeyDown down = pcKeyOfKeyDown(key.keysym);
  if (down.key.empty()) return;
  takeKey(std::move(down.key));
  SDL_Event next;
  if (down.hidesText &&
      SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
      next.type == SDL_TEXTINPUT) {
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  }
}

void WindowPlatform::takeText(const char* text) {
  for (std::string& key : pcKeysOfText(text, std::exchange(numberRowDigit_, 0))) {
    takeKey(std::move(key));
  }
}

void WindowPlatform::takeKey(std::string key) {
  pushKey(keys_, std::move(key));
  ++keysPressed_;
}

// The mouse at a point of the window, with the buttons now held.
void WindowPlatform::takeMouse(int x, int y) {
  ScreenCell cell = cellUnderPoint(display_, x, y);
  pointerOverScreen(display_, cell.row >= 1 && cell.row <= screenRows && cell.column >= 1 &&
                                  cell.column <= screenColumns);
  trackPointer(pointer_, cell.row, cell.column, heldButtons_);
}

// The screen moved under a mouse that stayed put (the window was resized):
// the game's pointer goes to the cell now under the mouse.
void WindowPlatform::pointerByMouse() {
  int x = 0;
  int y = 0;
  if (mouseInWindow(display_, x, y)) takeMouse(x, y);
}

// Draws the picture again where the cells, the pointer or the blink have
// changed; shows it again where the window asked; stops the sound once it
// has played.
void WindowPlatform::refresh() {
  long long at = now();
  stopSoundWhenDone(sound_, static_cast<std::uint64_t>(at));
  if (display_.window == nullptr || !windowShown(display_)) return;
  bool blink = !blinking_ || blinkShownAt(at);
  PointerCell pointer;
  if (pointerShown_) pointer = {true, pointer_.latest.row, pointer_.latest.column};
  if (stale_ || blink != drawnBlink_ || !samePointer(pointer, drawnPointer_)) {
    drawChanges(composeFrame(cells_, pointer, blink));
    stale_ = false;
    drawnBlink_ = blink;
    drawnPointer_ = pointer;
  } else if (uncovered_) {
    showPicture(display_);
  }
  uncovered_ = false;
}

// Draws the cells in which the frame differs from the one drawn last; all of
// them when the window asked for its picture again.
void WindowPlatform::drawChanges(const ScreenSnapshot& frame) {
  drawFrame(display_, frame, uncovered_ ? allCells() : changedCells(drawnFrame_, frame));
  drawnFrame_ = frame;
}

// Milliseconds until the blink next turns, for a wait to end then; a long
// time while nothing blinks or the window is not shown.
long WindowPlatform::millisecondsToBlink() const {
  constexpr long never = 1L << 30;
  if (!blinking_ || display_.window == nullptr || !windowShown(display_)) return never;
  long long at = now();
  long long half = blinkCycleMilliseconds / 2;
  long long inCycle = at % blinkCycleMilliseconds;
  long long next = inCycle < half ? half : blinkCycleMilliseconds;
  return static_cast<long>(next - inCycle);
}

// Waits `milliseconds` (a pause of 0: until a key), taking events
// meanwhile; with `endOnKey` a key pressed during the wait ends it.
void WindowPlatform::waitFor(long milliseconds, bool endOnKey) {
  using std::chrono::steady_clock;
  takeEvents(0);
  long keysBefore = keysPressed_;
  steady_clock::time_point deadline = steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (endOnKey && keysPressed_ > keysBefore) break;
    long wait = 1000;
    if (milliseconds > 0 || !endOnKey) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now());
      if (left.count() <= 0) break;
      wait = static_cast<long>(std::min<long long>(left.count(), wait));
    }
    takeEvents(wait);
  }
  resetIdlePolls(idlePolls_);
}

// One more poll found nothing; once the game has polled long enough to be
// waiting, the next look at the events waits a little for one.
void WindowPlatform::pollFindsNothing() {
  if (int wait = idleWaitMilliseconds(idlePolls_); wait > 0) takeEvents(wait);
}

void WindowPlatform::present(const ScreenSnapshot& cells) {
  if (cells != cells_) {
    cells_ = cells;
    blinking_ = anyCellBlinks(cells);
    stale_ = true;
  }
  refresh();
}

std::string WindowPlatform::readKey() {
  takeEvents(0);
  if (!keyWaiting(keys_)) pollFindsNothing();
  if (!keyWaiting(keys_)) return "";
  resetIdlePolls(idlePolls_);
  return popKey(keys_);
}

void WindowPlatform::pause(int seconds) { waitFor(1000L * std::max(seconds, 0), true); }

void WindowPlatform::sleepMilliseconds(int milliseconds) {
  waitFor(std::max(milliseconds, 0), false);
}

void WindowPlatform::beep() { playBeep(sound_, SDL_GetTicks64()); }

int WindowPlatform::secondsSinceMidnight() { return localSecondsSinceMidnight(); }

bool WindowPlatform::pointerPresent() { return true; }

std::string WindowPlatform::pointerVersion() {
  SDL_version v;
  SDL_GetVersion(&v);
  return "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
         std::to_string(v.patch);
}

PointerReading WindowPlatform::readPointer() {
  takeEvents(0);
  if (pointer_.unread.empty()) pollFindsNothing();
  if (!pointer_.unread.empty()) resetIdlePolls(idlePolls_);
  return nextPointerReading(pointer_);
}

void WindowPlatform::setPointerShown(bool shown) {
  pointerShown_ = shown;
  refresh();
}

void WindowPlatform::movePointer(int row, int column) {
  placePointer(pointer_, row, column);
  refresh();
}

void WindowPlatform::resetPointer() {
  resetPointerState(pointer_);
  pointerShown_ = false;
  refresh();
}

}  // namespace kez
