#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <vector>

#include "platform/core/pc_keys.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_keys.h"

namespace kez {

namespace {

constexpr int keyEvent = 1;
constexpr int pointerEvent = 2;

// The text cell under a pixel of the image, counted from 1; a pixel left of
// or above the image gives 0, which the pointer state holds to the edge.
int cellAt(int pixel, int cellSize) { return pixel < 0 ? 0 : pixel / cellSize + 1; }

}  // namespace

// The page is given a picture at most once a display frame, a screen that
// stands a frame shown; the answer to a key or a click goes out at once,
// as the pointer a tap moves does, and the screen a long wait begins with
// (the options screen at start-up) too, without waiting for the frame's
// end: the canvas shows it at the display's next frame either way.
WebPlatform::WebPlatform() { setPacing(frameMicroseconds, frameMicroseconds, true); }

void WebPlatform::announceEnd() {
  readForPage();
  kez_page_ended();
}

void WebPlatform::readScreenWith(ScreenReader reader) { reader_ = reader; }

long long WebPlatform::nowMicroseconds() {
  return static_cast<long long>(emscripten_get_now() * 1000.0);
}

// Hands the browser up to `wait` (0: not at all, -1: until an event comes),
// then takes what came. The page is told what the screen says as the
// browser gets its turn, when the frames drawn since show.
void WebPlatform::takeInput(long long wait) {
  if (wait != 0) {
    readForPage();
    long long milliseconds = wait < 0 ? -1 : std::min<long long>((wait + 999) / 1000, INT_MAX);
    kez_page_wait(static_cast<int>(milliseconds));
  }
  takeEvents();
}

// Takes every event the page has queued: keys into the keyboard buffer, the
// pointer into its state.
void WebPlatform::takeEvents() {
  std::array<int, 4> numbers{};
  std::array<char, 32> key{};
  std::array<char, 32> code{};
  for (;;) {
    int kind = kez_page_next_event(numbers.data(), key.data(), static_cast<int>(key.size()),
                                   code.data(), static_cast<int>(code.size()));
    if (kind == keyEvent) {
      PcKey pcKey =
          pcKeyOf({key.data(), code.data(), numbers[0] != 0, numbers[1] != 0, numbers[2] != 0});
      if (!pcKey.typed.empty() || !pcKey.command.empty()) takeKey(std::move(pcKey));
    } else if (kind == pointerEvent) {
      takePointer(cellAt(numbers[1], glyphHeight), cellAt(numbers[0], glyphWidth), numbers[2],
                  numbers[3] != 0);
    } else {
      break;
    }
  }
}

// The damaged cells drawn again and only their rectangles of the picture
// handed to the page; the page keeps the game's cells and the frame beside
// the canvas.
void WebPlatform::drawFrame(const ScreenSnapshot& frame, const CellSet& damage) {
  std::vector<int> rects;
  for (const PixelRect& r : renderDamage(frame, damage, image_)) {
    rects.insert(rects.end(), {r.x, r.y, r.width, r.height});
  }
  kez_page_show(image_.rgba.data(), imageWidth, imageHeight, rects.data(),
                static_cast<int>(rects.size() / 4), presentedCells().data(), frame.data());
  shownCells_ = presentedCells();
}

// The page is told what the screen says whenever the cells shown are other
// than those read last; a frame that changes only the pointer or the blink
// tells it nothing. Frames drawn one after another while the game holds
// the browser are read as one: the browser shows only the last of them.
void WebPlatform::readForPage() {
  const ScreenSnapshot& cells = shownCells_;
  if (reader_ == nullptr || cells == readCells_) return;
  PageWords words = reader_(readCells_, cells);
  readCells_ = cells;
  kez_page_read(words.news.c_str(), words.view.c_str());
}

void WebPlatform::beep() { kez_page_beep(); }

int WebPlatform::secondsSinceMidnight() { return kez_page_seconds_since_midnight(); }

bool WebPlatform::pointerPresent() { return true; }

std::string WebPlatform::pointerVersion() {
  std::array<char, 64> name{};
  kez_page_pointer_name(name.data(), static_cast<int>(name.size()));
  return name.data();
}

}  // namespace kez
