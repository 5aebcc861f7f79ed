#include "platform/window/window_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/core/local_clock.h"
#include "platform/window/display_errors.h"
#include "platform/window/ending_signals.h"
#include "platform/window/full_screen.h"
#include "platform/window/leave_question.h"
#include "platform/window/session_bus.h"
#include "platform/window/window_keys.h"

namespace kez {

namespace {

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

// The least time between two frames: the display's own frame where it is
// longer than the terminal's.
long long frameOfDisplay(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int index = SDL_GetWindowDisplayIndex(window);
  if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0 || mode.refresh_rate <= 0) {
    return frameMicroseconds;
  }
  return std::max(frameMicroseconds, (1000000LL + mode.refresh_rate - 1) / mode.refresh_rate);
}

}  // namespace

// The ending signals are the program's own, not SDL's, and closing the
// window is a request, not the end. A frame at most once a display frame: a
// screen that stands a frame is shown, and the answer to input at the next
// frame.
bool WindowPlatform::open(std::string& error) {
  watchEndingSignals();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  askForNoSessionBus();
  endOnDisplayErrors();
  if (!openWindowDisplay(display_, icon_, error)) return false;
  wakeThroughSdl(true);
  long long frame = frameOfDisplay(display_.window);
  setPacing(frame, frame, false);
  return true;
}

void WindowPlatform::close() {
  wakeThroughSdl(false);
  closingDisplay();
  stopSound(sound_);
  closeWindowDisplay(display_);
  SDL_Quit();
}

// Ends the program as the window's closing asks.
void WindowPlatform::quit() {
  close();
  std::exit(0);
}

// Ends the program by the ending signal taken, once the window is closed.
void WindowPlatform::endWhenSignalled() {
  int signal = endingSignalTaken();
  if (signal == 0) return;
  close();
  endBySignal(signal);
}

// A close request (the close button, Alt+F4, the window manager's own):
// while a game is under way the player is asked first, and the game goes
// on unchanged if the player stays.
void WindowPlatform::closeAsked() {
  bool leave = !gameUnderWay_ || playerLeaves(display_.window);
  endWhenSignalled();
  if (leave) quit();
  uncovered_ = true;
}

void WindowPlatform::gameEnded() { gameUnderWay_ = false; }

long long WindowPlatform::nowMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Takes the events that have come, first waiting up to `wait` for one (0:
// not at all, -1: until one comes; never past the end of a beep's sound),
// then shows the picture again where the window was uncovered.
void WindowPlatform::takeInput(long long wait) {
  if (sound_.started) {
    long long left = static_cast<long long>(sound_.stopAtMilliseconds) * 1000 -
                     static_cast<long long>(SDL_GetTicks64()) * 1000;
    wait = wait < 0 ? std::max(left, 1LL) : std::min(wait, std::max(left, 1LL));
  }
  endWhenSignalled();
  SDL_Event event;
  bool got = false;
  if (wait < 0) {
    got = SDL_WaitEvent(&event) != 0;
  } else if (wait > 0) {
    long long milliseconds = std::min<long long>((wait + 999) / 1000, INT_MAX);
    got = SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds)) != 0;
  } else {
    got = SDL_PollEvent(&event) != 0;
  }
  while (got) {
    takeEvent(event);
    got = SDL_PollEvent(&event) != 0;
  }
  skipEntryMotion_ = false;  // the warp's own motion comes later
  endWhenSignalled();
  stopSoundWhenDone(sound_, SDL_GetTicks64());
  if (display_.window != nullptr) setVisible(windowShown(display_));
  if (uncovered_) showPicture(display_);
  uncovered_ = false;
}

void WindowPlatform::takeEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closeAsked();
      break;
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
      takeMouse(event.motion.x, event.motion.y, true);
      break;
    case SDL_MOUSEBUTTONDOWN:
      gameUnderWay_ = true;
      heldButtons_ |= buttonBit(event.button.button);
      takeMouse(event.button.x, event.button.y, false);
      break;
    case SDL_MOUSEBUTTONUP:
      heldButtons_ &= ~buttonBit(event.button.button);
      takeMouse(event.button.x, event.button.y, false);
      break;
    default:
      break;
  }
}

void WindowPlatform::takeWindowEvent(Uint8 what) {
  if (!centred_) centred_ = centreOnUsableArea(display_);
  switch (what) {
    case SDL_WINDOWEVENT_CLOSE:
      closeAsked();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      keepMinimumSize(display_);
      pointerByMouse();
      uncovered_ = true;
      break;
    case SDL_WINDOWEVENT_ENTER:
      mouseEntered();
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

// A key going down: F11 and Alt+Enter are the window's own; other keys join the
// buffer as the PC gives them. The text an Alt key types follows it in the
// queue and is dropped there; the key's place is kept for the text that
// follows.
void WindowPlatform::takeKeyDown(const SDL_KeyboardEvent& key) {
  keyPlace_ = keyPlaceOf(key.keysym);
  if (isFullScreenToggle(key.keysym)) {
    if (key.repeat == 0) toggleFullScreen(display_);
    return;
  }
  PcKeyDown down = pcKeyOfKeyDown(key.keysym);
  if (down.key.empty()) return;
  gameUnderWay_ = true;
  takeKey(std::move(down.key));
  SDL_Event next;
  if (down.hidesText &&
      SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
      next.type == SDL_TEXTINPUT) {
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  }
}

void WindowPlatform::takeText(const char* text) {
  for (PcKey& key : pcKeysOfText(text, std::exchange(keyPlace_, {}))) {
    gameUnderWay_ = true;
    takeKey(std::move(key));
  }
}

// The mouse at a point of the window, with the buttons now held; `motion`
// when it moved there. Over the bars it is off the screen: the system's
// pointer shows there, the game's does not, and a press there is no click.
// The motion that comes with the mouse entering the window, when it is to
// go to the pointer the game parked, is not taken.
void WindowPlatform::takeMouse(int x, int y, bool motion) {
  if (motion && skipEntryMotion_) return;
  ScreenCell cell = cellUnderPoint(display_, x, y);
  pointerOverScreen(display_, onScreen(cell));
  if (onScreen(cell)) {
    takePointer(cell.row, cell.column, heldButtons_, motion);
  } else {
    takePointerAway(heldButtons_);
  }
}

// The screen moved under a mouse that stayed put (the window was resized):
// the game's pointer goes to the cell now under the mouse.
void WindowPlatform::pointerByMouse() {
  int x = 0;
  int y = 0;
  if (mouseInWindow(display_, x, y)) takeMouse(x, y, true);
}

// The damaged cells drawn again, and only their rectangles sent to the
// window.
void WindowPlatform::drawFrame(const ScreenSnapshot& frame, const CellSet& damage) {
  if (display_.window == nullptr) return;
  kez::drawFrame(display_, frame, damage);
}

// The mouse moved with the game's pointer while it is over the window: a
// mouse elsewhere on the desktop is the player's own, and goes to the
// pointer once it comes into the window (mouseEntered), unless the game
// has taken its pointer from the mouse meanwhile.
void WindowPlatform::pointerPlaced(int row, int column) {
  if (display_.window == nullptr) return;
  if (SDL_GetMouseFocus() != display_.window) {
    parkWaiting_ = true;
    return;
  }
  parkWaiting_ = false;
  SDL_Point point = pointOfCell(display_, row, column);
  SDL_WarpMouseInWindow(display_.window, point.x, point.y);
}

// The mouse came into the window: where the game parked its pointer while
// the mouse was elsewhere, the mouse goes there (as a PC's pointer shows
// where the game put it), and the motion it came in with is not taken.
void WindowPlatform::mouseEntered() {
  if (!parkWaiting_ || !pointer().parked) return;
  parkWaiting_ = false;
  skipEntryMotion_ = true;
  SDL_Point point = pointOfCell(display_, pointer().latest.row, pointer().latest.column);
  SDL_WarpMouseInWindow(display_.window, point.x, point.y);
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

}  // namespace kez
