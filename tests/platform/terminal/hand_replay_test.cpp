// A hand the headless game played (traced by kez_hand_trace, call by call)
// replayed through the terminal's screen output as the terminal platform
// drives it: its presents offered, its polls, sleeps and pauses waited
// through on a virtual clock the way the platform waits, and the bytes fed
// to an emulated terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "emulated_terminal.h"
#include "platform/core/idle_polls.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/terminal/terminal_screen.h"

// terminfo's names for its capabilities clash with ordinary words: last.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace kez {
namespace {

constexpr long millisecond = 1000;

class HandReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("KEZ_HAND_TRACE");
    if (path == nullptr) GTEST_SKIP() << "KEZ_HAND_TRACE names no trace (CTest makes one)";
    trace.open(path);
    ASSERT_TRUE(trace) << "no trace at " << path;
    int status = 0;
    ASSERT_EQ(setupterm("xterm-256color", fileno(stderr), &status), OK);
    startScreenOutput(screen.output, true, screenRows, screenColumns);
  }
  void TearDown() override {
    if (cur_term != nullptr) del_curterm(cur_term);
  }

  // The bytes made so far, to the terminal.
  void send() {
    std::string bytes = takeTerminalBytes(screen);
    sent += static_cast<long>(bytes.size());
    terminal.feed(bytes);
  }
  // One look at the terminal's input, waiting up to `wait` (-1: until input).
  // A wait of a frame or more begins with the screen shown.
  void poll(long wait) {
    long waited = beforeWait(screen, wait, now);
    send();
    if ((wait < 0 || wait >= steadyMicroseconds) && late.empty()) {
      std::string differing = test::differingCells(terminal, screen.output, cells);
      if (!differing.empty()) {
        late = "a wait of " + std::to_string(wait / millisecond) + " ms at " +
               std::to_string(now / millisecond) + " ms after present " +
               std::to_string(presents) + ":\n" + differing;
      }
    }
    now += std::max(waited, 0L);
    afterWait(screen, now);
    send();
  }
  // A wait of so long, in the platform's slices of at most a second.
  void waitThrough(long length) {
    poll(0);
    for (long until = now + length; now < until;) poll(std::min(until - now, 1000 * millisecond));
  }
  // A poll that found nothing: once the game counts as waiting, a wait.
  void emptyPoll() {
    poll(0);
    if (int wait = idleWaitMilliseconds(idlePolls); wait > 0) poll(wait * millisecond);
  }
  // The next call of the trace, replayed; false at its end.
  bool replayCall() {
    std::string line;
    if (!std::getline(trace, line)) return false;
    std::istringstream call(line);
    char kind = 0;
    call >> kind;
    if (kind == 'p') {
      readPresent(call);
    } else if (kind == 'k') {
      poll(0);
      resetIdlePolls(idlePolls);
      inputRead(screen, now);
      send();
    } else if (kind == 'n') {
      emptyPoll();
    } else if (kind == 's') {
      long milliseconds = 0;
      call >> milliseconds;
      waitThrough(milliseconds * millisecond);
      resetIdlePolls(idlePolls);
    } else if (kind == 'w') {
      long seconds = 0;
      long lasted = 0;
      call >> seconds >> lasted;
      // A pause of 0 seconds lasts until a key: at least its first slice.
      waitThrough(seconds == 0 ? 1000 * millisecond : lasted * millisecond);
      resetIdlePolls(idlePolls);
    }
    return true;
  }
  // A present; the screen before it, if it stood a frame or more, was
  // shown by the terminal until now.
  void readPresent(std::istringstream& call) {
    if (presentedAt >= 0 && now - presentedAt >= steadyMicroseconds) {
      std::string differing = test::differingCells(terminal, screen.output, cells);
      if (!differing.empty() && skipped.empty()) {
        skipped = "present " + std::to_string(presents) + ", up for " +
                  std::to_string((now - presentedAt) / millisecond) + " ms from " +
                  std::to_string(presentedAt / millisecond) + " ms:\n" + differing;
      }
      ++screensChecked;
    }
    int count = 0;
    call >> count;
    for (int k = 0; k < count; ++k) {
      int cell = 0, character = 0, attribute = 0;
      call >> cell >> character >> attribute;
      cells[2 * static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(character);
      cells[2 * static_cast<std::size_t>(cell) + 1] = static_cast<std::uint8_t>(attribute);
    }
    ++presents;
    offerCells(screen, cells, now);
    send();
    presentedAt = now;
  }

  std::ifstream trace;
  TerminalScreen screen;
  test::EmulatedTerminal terminal{screenRows, screenColumns, true};
  ScreenSnapshot cells{};  // as the game last presented them
  long now = 0;
  long presentedAt = -1;
  IdlePolls idlePolls;
  long presents = 0;
  long sent = 0;
  long screensChecked = 0;
  std::string skipped;  // the first screen that stood a frame and was not shown
  std::string late;     // the first wait of a frame or more that began without the screen
};

TEST_F(HandReplay, EndsOnTheHeadlessScreenShowingEveryScreenThatStaysUpAFrameInTime) {
  while (replayCall()) {
  }
  ASSERT_GT(presents, 1000) << "the trace holds a whole hand";
  EXPECT_GT(screensChecked, 100);
  EXPECT_EQ(skipped, "");
  EXPECT_EQ(late, "");
  EXPECT_EQ(test::differingCells(terminal, screen.output, cells), "") << "the hand's last screen";
  EXPECT_LT(screen.refreshes, presents / 4) << "refreshes are made a frame apart";
  RecordProperty("presents", static_cast<int>(presents));
  RecordProperty("refreshes", static_cast<int>(screen.refreshes));
  RecordProperty("bytes", static_cast<int>(sent));
}

}  // namespace
}  // namespace kez
