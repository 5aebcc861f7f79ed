// A hand the headless game played (traced by kez_hand_trace, call by call)
// replayed through the platform core as the terminal platform runs it, on
// a virtual clock: its presents, its polls, sleeps and pauses made on the
// core, and every frame made into the terminal's codes and fed to an
// emulated terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "emulated_terminal_platform.h"

// terminfo's names for its capabilities clash with ordinary words: last.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace kez {
namespace {

constexpr long long millisecond = 1000;

// The cells as the terminal is to show them at a moment of the clock: the
// blinking characters hidden in the blink's second half, by the frames, and
// never with the blink attribute.
ScreenSnapshot asShownAt(const ScreenSnapshot& cells, long long now) {
  ScreenSnapshot frame = composeFrame(cells, PointerCell{}, blinkShownAt(now / millisecond));
  for (std::size_t at = 1; at < frame.size(); at += 2) frame[at] &= 0x7F;
  return frame;
}

// The replay's platform: it knows the cells the game presented last, and
// checks at each wait of a frame or more that the terminal shows them.
class ReplayPlatform : public test::EmulatedTerminalPlatform {
 public:
  ReplayPlatform() {
    waitsForInputEndAtOnce = true;  // the player answers when the game asks
    keepFrames = false;
  }

  ScreenSnapshot cells{};  // as the game last presented them
  bool shown = false;      // the terminal has shown them
  long presents = 0;
  std::string late;  // the first wait of a frame or more that began without the screen

 protected:
  void takeInput(long long wait) override {
    if ((wait < 0 || wait >= steadyMicroseconds) && late.empty()) {
      std::string differing = test::differingCells(terminal, screen.output, asShownAt(cells, now));
      if (!differing.empty()) {
        late = "a wait of " + std::to_string(wait / millisecond) + " ms at " +
               std::to_string(now / millisecond) + " ms after present " + std::to_string(presents) +
               ":\n" + differing;
      }
    }
    EmulatedTerminalPlatform::takeInput(wait);
  }
  void drawFrame(const ScreenSnapshot& frame, const CellSet& damage) override {
    EmulatedTerminalPlatform::drawFrame(frame, damage);
    if (test::differingCells(terminal, screen.output, asShownAt(cells, now), 1).empty()) {
      shown = true;
    }
  }
};

class HandReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("KEZ_HAND_TRACE");
    if (path == nullptr) GTEST_SKIP() << "KEZ_HAND_TRACE names no trace (CTest makes one)";
    trace.open(path);
    ASSERT_TRUE(trace) << "no trace at " << path;
    int status = 0;
    ASSERT_EQ(setupterm("xterm-256color", fileno(stderr), &status), OK);
    platform = std::make_unique<ReplayPlatform>();
  }
  void TearDown() override {
    if (cur_term != nullptr) del_curterm(cur_term);
  }

  // The next call of the trace, replayed; false at its end.
  bool replayCall() {
    std::string line;
    if (!std::getline(trace, line)) return false;
    std::istringstream call(line);
    char kind = 0;
    call >> kind;
    ReplayPlatform& p = *platform;
    if (kind == 'p') {
      readPresent(call);
    } else if (kind == 'k') {
      if (keysComing == 0) {
        p.keyAtMicroseconds(p.now, "k");
      } else {
        --keysComing;
      }
      if (p.readKey().empty()) wrong = "a key the game read in the trace did not come";
    } else if (kind == 'n') {
      if (!p.readKey().empty()) wrong = "a poll that found nothing in the trace read a key";
    } else if (kind == 's') {
      int milliseconds = 0;
      call >> milliseconds;
      p.sleepMilliseconds(milliseconds);
    } else if (kind == 'w') {
      int seconds = 0;
      long long lasted = 0;
      call >> seconds >> lasted;
      long long began = p.now;
      if (seconds == 0 || lasted < seconds * 1000LL) {
        p.keyAtMicroseconds(began + lasted * millisecond + 1, "w");  // the key that ended it
        ++keysComing;
      }
      p.pause(seconds);
      if ((p.now - began) / millisecond != lasted) wrong = "a pause did not last as in the trace";
    }
    return true;
  }
  // A present; the screen before it, if it stood a frame or more, was
  // shown by the terminal before this one replaced it.
  void readPresent(std::istringstream& call) {
    ReplayPlatform& p = *platform;
    ScreenSnapshot next = p.cells;
    int count = 0;
    call >> count;
    for (int k = 0; k < count; ++k) {
      int cell = 0, character = 0, attribute = 0;
      call >> cell >> character >> attribute;
      next[2 * static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(character);
      next[2 * static_cast<std::size_t>(cell) + 1] = static_cast<std::uint8_t>(attribute);
    }
    ++p.presents;
    p.present(next);
    if (presentedAt >= 0 && p.now - presentedAt >= steadyMicroseconds) {
      if (!p.shown && skipped.empty()) {
        skipped = "present " + std::to_string(p.presents - 1) + ", up for " +
                  std::to_string((p.now - presentedAt) / millisecond) + " ms from " +
                  std::to_string(presentedAt / millisecond) + " ms";
      }
      ++screensChecked;
    }
    p.cells = next;
    p.shown = test::differingCells(p.terminal, p.screen.output, asShownAt(next, p.now), 1).empty();
    presentedAt = p.now;
  }

  std::ifstream trace;
  std::unique_ptr<ReplayPlatform> platform;
  long long presentedAt = -1;
  int keysComing = 0;  // keys scripted to end pauses, not yet read
  long screensChecked = 0;
  std::string skipped;  // the first screen that stood a frame and was not shown
  std::string wrong;    // the first call that did not go as in the trace
};

TEST_F(HandReplay, EndsOnTheHeadlessScreenShowingEveryScreenThatStaysUpAFrameInTime) {
  while (replayCall()) {
  }
  const ReplayPlatform& p = *platform;
  ASSERT_GT(p.presents, 1000) << "the trace holds a whole hand";
  EXPECT_GT(screensChecked, 100);
  EXPECT_EQ(skipped, "");
  EXPECT_EQ(p.late, "");
  EXPECT_EQ(wrong, "");
  EXPECT_EQ(test::differingCells(p.terminal, p.screen.output, asShownAt(p.cells, p.now)), "")
      << "the hand's last screen";
  EXPECT_LT(p.screen.refreshes, p.presents / 4) << "refreshes are made a frame apart";
  RecordProperty("presents", static_cast<int>(p.presents));
  RecordProperty("refreshes", static_cast<int>(p.screen.refreshes));
  RecordProperty("bytes", static_cast<int>(p.bytes));
}

}  // namespace
}  // namespace kez
