// The frames a display shows while the hand that kez_hand_trace recorded
// is played again: every present of the trace at the time it came on a
// clock run by the trace's sleeps and pauses, and every turn of the blink
// in the waits between while a cell blinks. The hand was played without a
// mouse, so a pointer is added: shown for stretches of presents and moved
// often, so that its cells change along with the game's.
#pragma once

#include <functional>
#include <istream>
#include <string>

#include "platform/core/frame.h"

namespace kez::test {

struct HandFrame {
  ScreenSnapshot cells{};  // as the game presented them
  PointerCell pointer;
  bool blinkShown = true;
  long long atMilliseconds = 0;
  long presents = 0;  // the trace's presents so far
};

// Calls `show` with each frame in turn; false when the trace cannot be read
// as kez_hand_trace writes it (then `error` says where).
bool playHandFrames(std::istream& trace, const std::function<void(const HandFrame&)>& show,
                    std::string& error);

// The frame as a display draws it.
ScreenSnapshot displayedFrame(const HandFrame& frame);

}  // namespace kez::test
