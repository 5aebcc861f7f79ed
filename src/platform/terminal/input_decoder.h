// The terminal's input bytes turned into keys and mouse reports. Pure: the
// bytes and the time that passed go in, events come out; it knows no file
// handle and no clock, so every escape timing and sequence can be tested.
//
// Keys come out as readKey gives them: one character for an ordinary key
// (Enter 13, Backspace 8, Escape 27, other text as its CP437 code) and NUL
// followed by the PC scan code for function, cursor and Alt keys.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kez {

// One mouse report as the terminal sent it, in its own cells counted from 1.
struct MouseReport {
  int row = 1;
  int column = 1;
  int button = 0;        // 0 left, 1 middle, 2 right, 3 none (X10: a release)
  bool release = false;  // a button went up
  bool motion = false;   // the pointer moved
};

struct InputEvent {
  bool isMouse = false;
  std::string key;  // for a key
  MouseReport mouse;
};

constexpr int defaultEscapeDelayMilliseconds = 25;

// The longest escape sequence taken in, its ESC counted. One that runs on
// past it is dropped, up to its final byte or a quiet escape delay, so that
// a flood of parameter bytes never piles up waiting.
constexpr std::size_t longestSequence = 64;

// How long after a lone Escape was given out a `[` may still come as the
// rest of its sequence, split from it by a slow link.
constexpr long lateSequenceMilliseconds = 3000;

// Bytes of a sequence not yet complete and how long they have waited.
struct InputDecoder {
  int escapeDelayMilliseconds = defaultEscapeDelayMilliseconds;
  std::string pending;
  long waitedMilliseconds = 0;
  bool droppingSequence = false;  // the rest of an overlong sequence is dropped
  long sinceLoneEscape = -1;      // since a lone ESC was given out as Escape; -1: not the last
  bool resumed = false;           // `pending` goes on from a lone Escape given out already
};

// After `elapsedMilliseconds` in which nothing arrived, `bytes` arrived (an
// empty string when only time passed). Returns the keys and mouse reports
// completed. A sequence that has begun (ESC [ or ESC O: a key's sequence,
// a mouse report) waits for its end however slowly its bytes come. A lone
// ESC, or bytes that could begin a character, wait for the escape delay;
// after it they count as typed one by one (a lone ESC is the Escape key).
// A `[` that comes within lateSequenceMilliseconds of a lone Escape given
// out so begins the rest of its sequence: the key or report it completes
// comes too, and should it complete none, its bytes count as typed. Fewer
// than longestSequence bytes are ever left waiting.
std::vector<InputEvent> decodeInput(InputDecoder& decoder, std::string_view bytes,
                                    long elapsedMilliseconds);

// The bytes waiting are a sequence that has begun, which no time gives up.
bool sequenceBegun(const InputDecoder& decoder);

// Milliseconds until waiting bytes are given up on; -1 when none wait, or
// they are a sequence that has begun.
long millisecondsUntilFlush(const InputDecoder& decoder);

}  // namespace kez
