#include "hand_frames.h"

#include <sstream>
#include <string>

namespace kez::test {

namespace {

// The pointer at the n-th present: shown for 40 presents, hidden for the
// next 40, and moved to another cell every fifth present.
PointerCell pointerAt(long present) {
  bool shown = present / 40 % 2 == 1;
  long step = present / 5;
  return {shown, 1 + static_cast<int>(step * 7 % screenRows),
          1 + static_cast<int>(step * 31 % screenColumns)};
}

bool readPresent(std::istringstream& call, ScreenSnapshot& cells) {
  int count = 0;
  if (!(call >> count)) return false;
  for (int k = 0; k < count; ++k) {
    int cell = 0;
    int character = 0;
    int attribute = 0;
    if (!(call >> cell >> character >> attribute) || cell < 0 ||
        cell >= screenRows * screenColumns) {
      return false;
    }
    cells[2 * static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(character);
    cells[2 * static_cast<std::size_t>(cell) + 1] = static_cast<std::uint8_t>(attribute);
  }
  return true;
}

}  // namespace

bool playHandFrames(std::istream& trace, const std::function<void(const HandFrame&)>& show,
                    std::string& error) {
  HandFrame frame;
  bool blinking = false;
  long line = 0;
  for (std::string text; std::getline(trace, text);) {
    ++line;
    std::istringstream call(text);
    char kind = 0;
    call >> kind;
    long long waited = 0;
    if (kind == 'p') {
      if (!readPresent(call, frame.cells)) {
        error = "line " + std::to_string(line) + " is not a present";
        return false;
      }
      ++frame.presents;
      blinking = anyCellBlinks(frame.cells);
      frame.pointer = pointerAt(frame.presents);
      frame.blinkShown = blinkShownAt(frame.atMilliseconds);
      show(frame);
    } else if (kind == 's') {
      call >> waited;
    } else if (kind == 'w') {
      long long seconds = 0;
      call >> seconds >> waited;
    } else if (kind != 'k' && kind != 'n') {
      error = "line " + std::to_string(line) + " is no call of the trace";
      return false;
    }
    // The turns of the blink in the wait, each a frame of its own.
    for (long long end = frame.atMilliseconds + waited; frame.atMilliseconds < end;) {
      long long turn = millisecondsToBlinkTurn(frame.atMilliseconds);
      if (!blinking || frame.atMilliseconds + turn > end) {
        frame.atMilliseconds = end;
        break;
      }
      frame.atMilliseconds += turn;
      frame.blinkShown = blinkShownAt(frame.atMilliseconds);
      show(frame);
    }
  }
  if (frame.presents == 0) error = "the trace has no present";
  return frame.presents > 0;
}

ScreenSnapshot displayedFrame(const HandFrame& frame) {
  return composeFrame(frame.cells, frame.pointer, frame.blinkShown);
}

}  // namespace kez::test
