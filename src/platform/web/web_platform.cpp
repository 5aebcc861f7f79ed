#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/pc_keys.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_keys.h"

namespace kez {

namespace {

constexpr int keyEvent = 1;
constexpr int pointerEvent = 2;

long long pageMilliseconds() { return static_cast<long long>(emscripten_get_now()); }


// The text cell under a pixel of the image, counted from 1; a pixel left of
// or above the image gives 0, which the pointer state holds to the edge.
int cellAt(int pixel, int cellSize) { return pixel < 0 ? 0 : pixel / cellSize + 1; }

bool samePointer(const PointerCell& a, const PointerCell& b) {
  if (!a.shown && !b.shown) return true;
  return a.shown == b.shown && a.row == b.row && a.column == b.column;
}

}  // namespace

void WebPlatform::announceEnd() { kez_page_ended(); }

// Takes every event the page has queued: keys into the keyboard buffer, the
// pointer into its state, drawn again at once while it is shown.
void WebPlatform::takeEvents() {
  std::array<int, 3> numbers{};
  std::array<char, 32> key{};
  std::array<char, 32> code{};
  bool moved = false;
  for (;;) {
    int kind = kez_page_next_event(numbers.data(), key.data(), static_cast<int>(key.size()),
                                   code.data(), static_cast<int>(code.size()));
    if (kind == keyEvent) {
      std::string pcKey =
          pcKeyOf({key.data(), code.data(), numbers[0] != 0, numbers[1] != 0, numbers[2] != 0});
      if (pcKey.empty()) continue;
      ++keysArrived_;
      pushKey(keys_, std::move(pcKey));
    } else if (kind == pointerEvent) {
      trackPointer(pointer_, cellAt(numbers[1], glyphHeight), cellAt(numbers[0], glyphWidth),
                   numbers[2]);
      moved = true;
    } else {
      break;
    }
  }
  if (moved && pointerShown_) show();
}

// Draws the presented cells with the pointer and the blink as they are now,
// unless the canvas shows exactly that already.
void WebPlatform::show() {
  if (!presented_) return;
  PointerCell pointer{pointerShown_, pointer_.latest.row, pointer_.latest.column};
  bool blinkShown = !blinking_ || blinkShownAt(pageMilliseconds());
  if (drawn_ && blinkShown == drawnBlinkShown_ && samePointer(pointer, drawnPointer_) &&
      cells_ == drawnCells_) {
    return;
  }
  drawChanges(composeFrame(cells_, pointer, blinkShown));
  drawnCells_ = cells_;
  drawnPointer_ = pointer;
  drawnBlinkShown_ = blinkShown;
  drawn_ = true;
}

// Draws the cells in which the frame differs from the one on the canvas and
// hands the page those rectangles of the picture alone, with the cells.
void WebPlatform::drawChanges(const ScreenSnapshot& frame) {
  CellSet damage = drawn_ ? changedCells(drawnFrame_, frame) : allCells();
  std::vector<int> rects;
  for (const PixelRect& r : renderDamage(frame, damage, image_)) {
    rects.insert(rects.end(), {r.x, r.y, r.width, r.height});
  }
  kez_page_show(image_.rgba.data(), imageWidth, imageHeight, rects.data(),
                static_cast<int>(rects.size() / 4), cells_.data(), frame.data());
  drawnFrame_ = frame;
}

// How long the canvas may stay as it is: until the blink's next half cycle
// while a cell blinks.
long WebPlatform::millisecondsUntilBlinkChanges() const {
  if (!blinking_) return waitingPollMilliseconds;
  constexpr long half = blinkCycleMilliseconds / 2;
  long intoCycle = static_cast<long>(pageMilliseconds() % blinkCycleMilliseconds);
  return (intoCycle < half ? half : blinkCycleMilliseconds) - intoCycle;
}

// Hands the browser up to `milliseconds` (less when input comes or the blink
// changes), then takes what came meanwhile.
void WebPlatform::waitOnPage(long milliseconds) {
  long wait = std::min(milliseconds, millisecondsUntilBlinkChanges());
  kez_page_wait(static_cast<int>(std::max(wait, 0L)));
  takeEvents();
  show();
}

// Waits `milliseconds` (a pause of 0: until a key); with `endOnKey` a key
// typed during the wait ends it.
void WebPlatform::waitFor(long milliseconds, bool endOnKey) {
  takeEvents();
  long keysBefore = keysArrived_;
  bool timed = milliseconds > 0 || !endOnKey;
  long long deadline = pageMilliseconds() + milliseconds;
  for (;;) {
    if (endOnKey && keysArrived_ > keysBefore) break;
    long left = timed ? static_cast<long>(deadline - pageMilliseconds()) : waitingPollMilliseconds;
    if (left <= 0) break;
    waitOnPage(std::min(left, static_cast<long>(waitingPollMilliseconds)));
  }
  idlePolls_ = 0;
}

// One more poll found nothing; once the game has polled long enough to be
// waiting, each poll waits on the page.
void WebPlatform::pollFindsNothing() {
  if (idlePolls_ < waitingPolls) {
    ++idlePolls_;
    return;
  }
  waitOnPage(waitingPollMilliseconds);
}

void WebPlatform::present(const ScreenSnapshot& cells) {
  cells_ = cells;
  presented_ = true;
  blinking_ = anyCellBlinks(cells);
  show();
}

std::string WebPlatform::readKey() {
  takeEvents();
  if (!keyWaiting(keys_)) pollFindsNothing();
  if (!keyWaiting(keys_)) return "";
  idlePolls_ = 0;
  return popKey(keys_);
}

void WebPlatform::pause(int seconds) { waitFor(1000L * std::max(seconds, 0), true); }

void WebPlatform::sleepMilliseconds(int milliseconds) {
  waitFor(std::max(milliseconds, 0), false);
}

void WebPlatform::beep() { kez_page_beep(); }

int WebPlatform::secondsSinceMidnight() { return kez_page_seconds_since_midnight(); }

bool WebPlatform::pointerPresent() { return true; }

std::string WebPlatform::pointerVersion() {
  std::array<char, 64> name{};
  kez_page_pointer_name(name.data(), static_cast<int>(name.size()));
  return name.data();
}

// A key waiting counts as input too: the game reads the keyboard right after
// the pointer, so there is nothing to wait for.
PointerReading WebPlatform::readPointer() {
  takeEvents();
  if (pointer_.unread.empty() && !keyWaiting(keys_)) {
    pollFindsNothing();
  } else {
    idlePolls_ = 0;
  }
  return nextPointerReading(pointer_);
}

void WebPlatform::setPointerShown(bool shown) {
  pointerShown_ = shown;
  show();
}

void WebPlatform::movePointer(int row, int column) {
  placePointer(pointer_, row, column);
  if (pointerShown_) show();
}

void WebPlatform::resetPointer() {
  resetPointerState(pointer_);
  pointerShown_ = false;
  show();
}

}  // namespace kez
