// Fuzz target: the terminal's input bytes decoded into keys and mouse
// reports, and the reports followed by the pointer tracking.
//
// The input is read as:
//   byte 0    the escape delay, 0 to 63 ms
//   byte 1    the screen's offset in the terminal: rows (low 4 bits) and
//             columns (high 4 bits)
//   then pieces, each a control byte and up to 15 bytes that arrive in one
//   read: bits 0-3 the piece's length, bits 4-6 the quiet time before it
//   (from a table around the escape delay), bit 7 whether the quiet time is
//   passed to the decoder in a call of its own before the bytes.
//
// It checks that every key is one character other than NUL, or NUL and a
// scan code; that mouse reports name a button 0 to 3 and the pointer stays on
// the 80 x 25 screen with only the three button bits; that waiting bytes are
// reported as waiting, fewer than longestSequence of them, and all given up
// once the escape delay has passed but for a sequence that has begun, which
// waits with no wake-up asked for; and that bytes split over several reads
// with no time between them decode as they do in one read. Any broken
// promise aborts.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "byte_source.h"
#include "fuzz_target.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/mouse_reports.h"

namespace kez::fuzz {
namespace {

struct Piece {
  std::string bytes;
  long quietMilliseconds = 0;
  bool quietApart = false;
};

struct DecoderInput {
  int escapeDelay = defaultEscapeDelayMilliseconds;
  int rowOffset = 0;
  int columnOffset = 0;
  std::vector<Piece> pieces;
};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "decoder fuzzer: %s\n", what.c_str());
  std::abort();
}

// The bytes as C escapes, for a failure message.
std::string shown(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F && u != '\\') {
      text += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      text += hex;
    }
  }
  return text;
}

DecoderInput readDecoderInput(ByteSource& s) {
  DecoderInput in;
  in.escapeDelay = nextByte(s) % 64;
  std::uint8_t offsets = nextByte(s);
  in.rowOffset = offsets & 15;
  in.columnOffset = offsets >> 4;
  long d = in.escapeDelay;
  const std::array<long, 8> quietTimes = {0, 1, d / 2, d > 0 ? d - 1 : 0, d, d + 1, 100, 5000};
  while (bytesLeft(s)) {
    std::uint8_t control = nextByte(s);
    Piece p;
    p.quietMilliseconds = quietTimes[static_cast<std::size_t>((control >> 4) & 7)];
    p.quietApart = (control & 128) != 0;
    for (int i = 0; i < (control & 15) && bytesLeft(s); ++i)
      p.bytes += static_cast<char>(nextByte(s));
    in.pieces.push_back(std::move(p));
  }
  return in;
}

void checkKey(const std::string& key, std::string_view from) {
  bool plain = key.size() == 1 && key[0] != '\0';
  bool extended = key.size() == 2 && key[0] == '\0' && key[1] != '\0';
  if (!plain && !extended) fail("key \"" + shown(key) + "\" decoded from \"" + shown(from) + "\"");
}

void checkReading(const PointerReading& r) {
  if (r.row < 1 || r.row > 25 || r.column < 1 || r.column > 80 || (r.buttons & ~7) != 0) {
    fail("pointer reading row " + std::to_string(r.row) + " column " + std::to_string(r.column) +
         " buttons " + std::to_string(r.buttons));
  }
}

void checkWaiting(const InputDecoder& d) {
  if (d.pending.size() >= longestSequence) {
    fail(std::to_string(d.pending.size()) + " bytes left waiting: \"" + shown(d.pending) + "\"");
  }
  long until = millisecondsUntilFlush(d);
  bool consistent = d.pending.empty() || sequenceBegun(d)
                        ? until == -1
                        : until >= 0 && until <= d.escapeDelayMilliseconds;
  if (!consistent) {
    fail("bytes waiting \"" + shown(d.pending) + "\" but flush in " + std::to_string(until) +
         " ms");
  }
}

// Waits out the escape delay: nothing but a sequence that has begun may be
// left waiting after it.
std::vector<InputEvent> flush(InputDecoder& d) {
  long until = millisecondsUntilFlush(d);
  if (until < 0) return {};
  std::string before = d.pending;
  std::vector<InputEvent> events = decodeInput(d, "", until);
  if (!d.pending.empty() && !sequenceBegun(d)) {
    fail("\"" + shown(d.pending) + "\" still waits after the escape delay (it was \"" +
         shown(before) + "\")");
  }
  return events;
}

void append(std::vector<InputEvent>& to, const std::vector<InputEvent>& events) {
  to.insert(to.end(), events.begin(), events.end());
}

// Decodes the pieces with their quiet times, checking every event and
// following the mouse reports with the pointer tracking.
void decodeWithQuietTimes(const DecoderInput& in) {
  InputDecoder d;
  d.escapeDelayMilliseconds = in.escapeDelay;
  PointerState pointer;
  ReportedCell lastReport;
  for (const Piece& p : in.pieces) {
    std::string context = d.pending + p.bytes;
    std::vector<InputEvent> events;
    if (p.quietApart) {
      events = decodeInput(d, "", p.quietMilliseconds);
      append(events, decodeInput(d, p.bytes, 0));
    } else {
      events = decodeInput(d, p.bytes, p.quietMilliseconds);
    }
    checkWaiting(d);
    for (const InputEvent& e : events) {
      if (!e.isMouse) {
        checkKey(e.key, context);
        continue;
      }
      if (e.mouse.button < 0 || e.mouse.button > 3) {
        fail("mouse button " + std::to_string(e.mouse.button) + " from \"" + shown(context) + "\"");
      }
      applyMouseReport(pointer, lastReport, e.mouse, in.rowOffset, in.columnOffset);
      if (((pointer.held | pointer.pressed | pointer.reported) & ~7) != 0) {
        fail("pointer buttons beyond the three from \"" + shown(context) + "\"");
      }
    }
    checkReading(nextPointerReading(pointer));
    if (p.quietApart && p.bytes.empty()) {
      resetPointerState(pointer);
      placePointer(pointer, 21, 40);
      checkReading(nextPointerReading(pointer));
    }
  }
  for (const InputEvent& e : flush(d)) {
    if (!e.isMouse) checkKey(e.key, "the end");
  }
}

bool sameEvents(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const InputEvent& x = a[i];
    const InputEvent& y = b[i];
    if (x.isMouse != y.isMouse || x.key != y.key) return false;
    if (x.isMouse && (x.mouse.row != y.mouse.row || x.mouse.column != y.mouse.column ||
                      x.mouse.button != y.mouse.button || x.mouse.release != y.mouse.release ||
                      x.mouse.motion != y.mouse.motion)) {
      return false;
    }
  }
  return true;
}

// The pieces read one after another with no time between them must decode
// as the same bytes read at once (an escape delay of 0 gives up at once, so
// there the split matters).
void compareSplitWithWhole(const DecoderInput& in) {
  if (in.escapeDelay == 0) return;
  InputDecoder split;
  split.escapeDelayMilliseconds = in.escapeDelay;
  std::vector<InputEvent> splitEvents;
  std::string all;
  for (const Piece& p : in.pieces) {
    append(splitEvents, decodeInput(split, p.bytes, 0));
    all += p.bytes;
  }
  append(splitEvents, flush(split));

  InputDecoder whole;
  whole.escapeDelayMilliseconds = in.escapeDelay;
  std::vector<InputEvent> wholeEvents = decodeInput(whole, all, 0);
  append(wholeEvents, flush(whole));
  if (!sameEvents(splitEvents, wholeEvents)) {
    fail("\"" + shown(all) + "\" decodes differently in pieces than at once");
  }
}

}  // namespace
}  // namespace kez::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kez::fuzz::ByteSource source{data, size, 0};
  kez::fuzz::DecoderInput in = kez::fuzz::readDecoderInput(source);
  kez::fuzz::decodeWithQuietTimes(in);
  kez::fuzz::compareSplitWithWhole(in);
  return 0;
}
