#include "platform/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kez {
namespace {

std::string ext(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

// The keys decoded from bytes that arrive at once, with the escape delay
// passed afterwards so that nothing is left waiting.
std::vector<std::string> keysOf(const std::string& bytes) {
  InputDecoder d;
  std::vector<InputEvent> events = decodeInput(d, bytes, 0);
  std::vector<InputEvent> late = decodeInput(d, "", d.escapeDelayMilliseconds);
  events.insert(events.end(), late.begin(), late.end());
  std::vector<std::string> keys;
  for (const InputEvent& e : events) keys.push_back(e.isMouse ? "<mouse>" : e.key);
  return keys;
}

struct KeyCase {
  const char* bytes;
  std::vector<std::string> keys;
};

TEST(InputDecoder, KeysArriveAsThePcKeyboardGivesThem) {
  const KeyCase cases[] = {
      {"a", {"a"}},
      {"D5", {"D", "5"}},
      {"\r", {"\r"}},
      {"\n", {"\r"}},    // a terminal sending LF for Enter
      {"\x7f", {"\b"}},  // Backspace as DEL
      {"\b", {"\b"}},
      {"\t", {"\t"}},
      {"?", {"?"}},             // as typed: the platform core makes it F1
      {"\x1bOP", {ext(59)}},    // F1, xterm
      {"\x1b[11~", {ext(59)}},  // F1, VT220 and rxvt
      {"\x1b[[A", {ext(59)}},   // F1, Linux console
      {"\x1bOQ", {ext(60)}},    // F2
      {"\x1b[12~", {ext(60)}},
      {"\x1b[[B", {ext(60)}},
      {"\x1bOR", {ext(61)}},       // F3
      {"\x1bOS", {ext(62)}},       // F4
      {"\x1b[15~", {ext(63)}},     // F5
      {"\x1b[17~", {ext(64)}},     // F6
      {"\x1b[21~", {ext(68)}},     // F10
      {"\x1b[23~", {ext(133)}},    // F11
      {"\x1b[24~", {ext(134)}},    // F12
      {"\x1b[1;2P", {ext(84)}},    // Shift-F1
      {"\x1b[12;5~", {ext(95)}},   // Ctrl-F2
      {"\x1b[15;3~", {ext(108)}},  // Alt-F5
      {"\x1b[11^", {ext(94)}},     // Ctrl-F1, rxvt
      {"\x1b[A", {ext(72)}},       // Up, normal cursor mode
      {"\x1bOA", {ext(72)}},       // Up, application cursor mode
      {"\x1b[B", {ext(80)}},
      {"\x1b[C", {ext(77)}},
      {"\x1b[D", {ext(75)}},
      {"\x1b[1;5D", {ext(115)}},  // Ctrl-Left
      {"\x1b[H", {ext(71)}},
      {"\x1b[1~", {ext(71)}},  // Home
      {"\x1b[F", {ext(79)}},
      {"\x1b[4~", {ext(79)}},  // End
      {"\x1b[5~", {ext(73)}},  // PgUp
      {"\x1b[6~", {ext(81)}},  // PgDn
      {"\x1b[2~", {ext(82)}},  // Ins
      {"\x1b[3~", {ext(83)}},  // Del
      {"\x1b[Z", {ext(15)}},   // Shift-Tab
      {"\x1bOM", {"\r"}},      // keypad Enter in application mode
      {"\x1bOq", {"1"}},       // keypad 1 in application mode
      {"\x1bx", {ext(45)}},    // Alt-X
      {"\x1b"
       "1",
       {ext(120)}},  // Alt-1
      {"\x1b[A\x1b[B", {ext(72), ext(80)}},
      {"\xc3\xa9", {"\x82"}},      // é typed in UTF-8 is CP437 130
      {"\xe2\x96\x88", {"\xdb"}},  // a full block is CP437 219
      {"\xe2\x82\xac", {}},        // the euro sign has no CP437 character
      {"\x1b[99~", {}},            // an unknown key is dropped
      {"\x1b[I", {}},              // so is a focus report
      {"\x1b[<64;10;5M", {}},      // and the wheel
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(keysOf(c.bytes), c.keys) << "bytes: " << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(InputDecoder, EscapeAloneWaitsForTheDelayThenIsEscape) {
  InputDecoder d;
  EXPECT_TRUE(decodeInput(d, "\x1b", 0).empty());
  EXPECT_EQ(millisecondsUntilFlush(d), 25);
  EXPECT_TRUE(decodeInput(d, "", 24).empty());
  EXPECT_EQ(millisecondsUntilFlush(d), 1);
  std::vector<InputEvent> events = decodeInput(d, "", 1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, "\x1b");
  EXPECT_EQ(millisecondsUntilFlush(d), -1);
}

TEST(InputDecoder, ASequenceSplitAcrossReadsWithinTheDelayIsOneKey) {
  InputDecoder d;
  EXPECT_TRUE(decodeInput(d, "\x1b", 0).empty());
  EXPECT_TRUE(decodeInput(d, "[1", 10).empty());
  EXPECT_TRUE(decodeInput(d, "1", 20).empty());  // each byte restarts the delay
  std::vector<InputEvent> events = decodeInput(d, "~", 20);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, ext(59));
}

// What each piece of bytes, arriving after a quiet time, decodes into,
// keys and mouse reports ("<mouse>") in the order they came.
struct Arrival {
  long quietMilliseconds;
  std::string bytes;
};
std::vector<std::string> keysOfArrivals(const std::vector<Arrival>& arrivals) {
  InputDecoder d;
  std::vector<std::string> keys;
  auto take = [&keys](const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) keys.push_back(e.isMouse ? "<mouse>" : e.key);
  };
  for (const Arrival& a : arrivals) take(decodeInput(d, a.bytes, a.quietMilliseconds));
  take(decodeInput(d, "", d.escapeDelayMilliseconds));
  return keys;
}

// A sequence whose bytes come one by one over a slow link, at each gap:
// what has begun (ESC [, ESC O, a mouse report) waits for its end however
// long it takes, and a lone ESC is the Escape key once the escape delay has
// passed, the rest of its sequence still completing the key or report.
TEST(InputDecoder, ASequenceSplitOverASlowLinkIsCompletedHoweverSlowlyItsBytesCome) {
  struct Case {
    const char* name;
    std::string first;  // arriving at once; then the rest a byte a gap
    std::string rest;
    std::string completes;
  };
  const Case cases[] = {
      {"an SGR mouse report", "\x1b", "[<0;10;5M", "<mouse>"},
      {"an X10 mouse report", "\x1b", "[M !!", "<mouse>"},
      {"F1 as VT220 sends it", "\x1b", "[11~", ext(59)},
      {"Ctrl-Left", "\x1b", "[1;5D", ext(115)},
      {"F1 as xterm sends it, split after ESC O", "\x1bO", "P", ext(59)},
      {"an SGR report split after ESC [", "\x1b[", "<2;40;12m", "<mouse>"},
  };
  for (long gap : {5L, 30L, 300L, 1000L}) {
    for (const Case& c : cases) {
      std::vector<Arrival> arrivals = {{0, c.first}};
      for (char byte : c.rest) arrivals.push_back({gap, std::string(1, byte)});
      std::vector<std::string> keys = {c.completes};
      // A lone ESC that waited past the escape delay is Escape, at once.
      if (c.first == "\x1b" && gap >= defaultEscapeDelayMilliseconds)
        keys.insert(keys.begin(), "\x1b");
      EXPECT_EQ(keysOfArrivals(arrivals), keys) << c.name << ", " << gap << " ms a byte";
    }
  }
}

TEST(InputDecoder, ALateBracketAfterAnEscapeCompletesOnlyAKeyOrReportElseIsTyped) {
  const std::vector<std::pair<std::vector<Arrival>, std::vector<std::string>>> cases = {
      {{{0, "\x1b"}, {30, "[A"}}, {"\x1b", ext(72)}},                   // Escape, Up
      {{{0, "\x1b"}, {30, "[x"}}, {"\x1b", "[", "x"}},                  // no key: typed
      {{{0, "\x1b"}, {30, "[\r"}}, {"\x1b", "[", "\r"}},                // broken off
      {{{0, "\x1b"}, {30, "Otto"}}, {"\x1b", "O", "t", "t", "o"}},      // a name typed
      {{{0, "\x1b"}, {4000, "[A"}}, {"\x1b", "[", "A"}},                // long after: typed
      {{{0, "\x1b"}, {30, "d"}, {30, "[A"}}, {"\x1b", "d", "[", "A"}},  // a key between
  };
  for (const auto& [arrivals, keys] : cases) {
    EXPECT_EQ(keysOfArrivals(arrivals), keys) << testing::PrintToString(arrivals.back().bytes);
  }
}

TEST(InputDecoder, ABegunSequenceWaitsForItsEndWithoutAWakeUp) {
  for (const char* begun : {"\x1b[", "\x1b[1;", "\x1bO", "\x1b[<0;10", "\x1b[M "}) {
    InputDecoder d;
    EXPECT_TRUE(decodeInput(d, begun, 0).empty()) << begun + 1;
    EXPECT_TRUE(sequenceBegun(d)) << begun + 1;
    EXPECT_EQ(millisecondsUntilFlush(d), -1) << begun + 1;
    EXPECT_TRUE(decodeInput(d, "", 60000).empty()) << begun + 1;
  }
  // A lone ESC, and half a UTF-8 character, are given up at the delay.
  EXPECT_EQ(keysOf("\x1b\x1b"), (std::vector<std::string>{"\x1b", "\x1b"}));
  EXPECT_EQ(keysOf("\xc3"), (std::vector<std::string>{}));
}

TEST(InputDecoder, TheEscapeDelayCanBeSet) {
  InputDecoder d;
  d.escapeDelayMilliseconds = 100;
  decodeInput(d, "\x1b", 0);
  EXPECT_TRUE(decodeInput(d, "", 99).empty());
  EXPECT_EQ(decodeInput(d, "", 1).size(), 1u);
}

struct MouseCase {
  const char* bytes;
  MouseReport expected;
};

TEST(InputDecoder, MouseReportsInSgrAndX10Form) {
  const MouseCase cases[] = {
      {"\x1b[<0;10;5M", {5, 10, 0, false, false}},        // left press
      {"\x1b[<0;10;5m", {5, 10, 0, true, false}},         // left release
      {"\x1b[<2;300;120M", {120, 300, 2, false, false}},  // right press past column 223
      {"\x1b[<1;1;1M", {1, 1, 1, false, false}},          // middle press
      {"\x1b[<35;40;12M", {12, 40, 3, false, true}},      // motion, nothing held
      {"\x1b[<32;41;12M", {12, 41, 0, false, true}},      // motion, left held
      // rxvt-unicode's motion with none held names the last button let go.
      {"\x1b[<34;42;12M", {12, 42, 2, false, true}},  // after a right click
      {"\x1b[<33;43;12M", {12, 43, 1, false, true}},  // after a middle click
      {"\x1b[<16;3;4M", {4, 3, 0, false, false}},     // Ctrl-click is a click
      {"\x1b[M !!", {1, 1, 0, false, false}},         // X10 left press at 1,1
      {"\x1b[M#*%", {5, 10, 3, true, false}},         // X10 release
      {"\x1b[MC*%", {5, 10, 3, false, true}},         // X10 motion
  };
  for (const MouseCase& c : cases) {
    InputDecoder d;
    std::vector<InputEvent> events = decodeInput(d, c.bytes, 0);
    ASSERT_EQ(events.size(), 1u) << testing::PrintToString(std::string(c.bytes));
    ASSERT_TRUE(events[0].isMouse);
    const MouseReport& r = events[0].mouse;
    EXPECT_EQ(r.row, c.expected.row) << c.bytes + 1;
    EXPECT_EQ(r.column, c.expected.column) << c.bytes + 1;
    EXPECT_EQ(r.button, c.expected.button) << c.bytes + 1;
    EXPECT_EQ(r.release, c.expected.release) << c.bytes + 1;
    EXPECT_EQ(r.motion, c.expected.motion) << c.bytes + 1;
  }
}

TEST(InputDecoder, AMouseReportSplitAcrossReadsAndMixedWithKeys) {
  InputDecoder d;
  EXPECT_TRUE(decodeInput(d, "\x1b[<0;1", 0).empty());
  std::vector<InputEvent> events = decodeInput(d, "2;7Mx\x1b[<0;12;7m", 5);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].isMouse);
  EXPECT_EQ(events[0].mouse.column, 12);
  EXPECT_FALSE(events[0].mouse.release);
  EXPECT_EQ(events[1].key, "x");
  EXPECT_TRUE(events[2].mouse.release);
}

TEST(InputDecoder, AnX10ReportWaitsForItsThreeBytes) {
  InputDecoder d;
  EXPECT_TRUE(decodeInput(d, "\x1b[M ", 0).empty());
  EXPECT_TRUE(decodeInput(d, "!", 0).empty());
  std::vector<InputEvent> events = decodeInput(d, "!", 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].isMouse);
}

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

TEST(InputDecoder, ASequenceLongerThanAnyKeyIsDroppedWholeAndNeverPilesUp) {
  const std::string csi = "\x1b[";
  struct Built {
    const char* name;
    std::string bytes;
    std::vector<std::string> keys;
  };
  const Built built[] = {
      {"parameters past the limit, then a final", csi + repeated("1;", 40) + "5Dx", {"x"}},
      {"a flood of digits", csi + repeated("7", 100000) + "~y", {"y"}},
      {"broken off by a plain byte", csi + repeated("1", 100) + "\x03z", {"\x03", "z"}},
      {"after ESC O", "\x1bO" + repeated("5", 200) + "Pq", {"q"}},
      {"one byte short of the limit still decodes",
       csi + repeated("0", static_cast<int>(longestSequence) - 6) + "1;5D",
       {ext(115)}},
      {"an SGR report of the greatest cells", csi + "<0;100000;100000M", {"<mouse>"}},
  };
  for (const Built& b : built) EXPECT_EQ(keysOf(b.bytes), b.keys) << b.name;

  // Read in pieces, the waiting bytes stay short and the result is the same.
  InputDecoder d;
  std::vector<std::string> keys;
  std::string flood = csi + repeated("9", 5000) + "~k";
  for (std::size_t at = 0; at < flood.size(); at += 7) {
    for (const InputEvent& e : decodeInput(d, std::string_view(flood).substr(at, 7), 0)) {
      keys.push_back(e.key);
    }
    EXPECT_LT(d.pending.size(), longestSequence);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"k"}));
}

TEST(InputDecoder, AnOverlongSequenceEndsAfterAQuietEscapeDelay) {
  InputDecoder d;
  EXPECT_TRUE(decodeInput(d, "\x1b[" + repeated("1", 100), 0).empty());
  EXPECT_TRUE(decodeInput(d, "2", 10).empty());  // still the same sequence
  std::vector<InputEvent> events = decodeInput(d, "", d.escapeDelayMilliseconds);
  EXPECT_TRUE(events.empty());
  events = decodeInput(d, "3", 1000);  // typed long after: a key again
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, "3");
}

TEST(InputDecoder, AControlByteBreaksOffASequence) {
  // A sequence cut short by Ctrl-C's byte or a new ESC: the rest is read anew.
  EXPECT_EQ(keysOf("\x1b[1\x03"), (std::vector<std::string>{"\x03"}));
  EXPECT_EQ(keysOf("\x1b[1\x1b[A"), (std::vector<std::string>{ext(72)}));
}

}  // namespace
}  // namespace kez
