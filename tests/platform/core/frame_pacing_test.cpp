#include "platform/core/frame_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace kez {
namespace {

// The spinner's steps as the platform meets them on a virtual clock: each
// step presents the next of the four characters the spinner draws, then
// sleeps until the next step, a sleep cut short when cells are due.
struct SpinnerRun {
  FramePacing pacing;
  long long now = 0;
  int shownPhase = -1;  // the step whose character the terminal shows
  std::vector<int> shownSteps;
  std::vector<long long> refreshTimes;

  void refresh(int step) {
    noteRefresh(pacing, now);
    shownPhase = step;
    shownSteps.push_back(step);
    refreshTimes.push_back(now);
  }
  void run(long long stepMicroseconds, int steps) {
    for (int step = 0; step < steps; ++step) {
      bool changes = shownPhase < 0 || step % 4 != shownPhase % 4;
      if (sendPresentNow(pacing, now, changes)) refresh(step);
      long long due = microsecondsUntilDue(pacing, now);
      if (due >= 0 && due < stepMicroseconds) {
        now += due;
        refresh(step);
        now += stepMicroseconds - due;
      } else {
        now += stepMicroseconds;
      }
    }
  }
};

TEST(FramePacing, TheSpinnerTurnsOnePhaseAFrameAtEveryStepLengthNearTwoMilliseconds) {
  // A step lasts its 2 ms sleep and a little more, the more so on a loaded
  // machine.
  for (long step : {2000L, 2030L, 2100L, 2200L, 2300L, 2450L}) {
    SCOPED_TRACE("a step of " + std::to_string(step) + " us");
    SpinnerRun spinner;
    spinner.run(step, 500);  // a second or so: the spinner's longest wait and more
    ASSERT_GT(spinner.shownSteps.size(), 40u);
    for (std::size_t k = 1; k < spinner.shownSteps.size(); ++k) {
      int advance = (spinner.shownSteps[k] - spinner.shownSteps[k - 1]) % 4;
      ASSERT_EQ(advance, 1) << "refresh " << k << " shows step " << spinner.shownSteps[k]
                            << " after step " << spinner.shownSteps[k - 1];
      EXPECT_GE(spinner.refreshTimes[k] - spinner.refreshTimes[k - 1], frameMicroseconds);
    }
  }
}

TEST(FramePacing, EachPresentGoesOutOrWaitsUntilItIsDue) {
  struct Case {
    const char* name;
    long long sinceRefresh;  // when the present comes, after the last refresh
    bool inputRead;
    bool changes;
    bool atOnce;
    long long due;  // then: microseconds until it must go out (-1: nothing waits)
    bool answersAtOnce = true;
  };
  const Case cases[] = {
      {"a frame after the last refresh", frameMicroseconds, false, true, true, -1},
      {"within the frame", frameMicroseconds - 1, false, true, false, steadyMicroseconds},
      {"right after the last refresh", 0, false, true, false, steadyMicroseconds},
      {"within the frame, a key read since", 1000, true, true, true, -1},
      {"back to what the terminal shows", 1000, false, false, false, -1},
      {"a window: a frame after the last", frameMicroseconds, true, true, true, -1, false},
      {"a window: within the frame, a key read since: at its end", 3000, true, true, false,
       frameMicroseconds - 3000, false},
      {"a window: at the frame's end or once it has stood, the sooner", 1000, true, true, false,
       steadyMicroseconds, false},
      {"a window: within the frame, nothing read", 1000, false, true, false, steadyMicroseconds,
       false},
  };
  for (const Case& c : cases) {
    FramePacing p;
    p.answersAtOnce = c.answersAtOnce;
    noteRefresh(p, 100000);
    if (c.inputRead) noteInputRead(p);
    long long now = 100000 + c.sinceRefresh;
    EXPECT_EQ(sendPresentNow(p, now, c.changes), c.atOnce) << c.name;
    if (c.atOnce) noteRefresh(p, now);
    EXPECT_EQ(microsecondsUntilDue(p, now), c.due) << c.name;
  }
}

TEST(FramePacing, AScreenThatStaysIsDueAfterItHasStoodAndNotBefore) {
  FramePacing p;
  noteRefresh(p, 0);
  EXPECT_FALSE(sendPresentNow(p, 5000, true));
  EXPECT_EQ(microsecondsUntilDue(p, 5000 + steadyMicroseconds - 1), 1);
  EXPECT_EQ(microsecondsUntilDue(p, 5000 + steadyMicroseconds), 0);
  // Replaced before it is due: the new screen has to stand as long.
  EXPECT_FALSE(sendPresentNow(p, 9000, true));
  EXPECT_EQ(microsecondsUntilDue(p, 5000 + steadyMicroseconds), 4000);
  // The first present of all goes out at once.
  FramePacing first;
  EXPECT_TRUE(sendPresentNow(first, 0, true));
}

TEST(FramePacing, InputReadLetsOnlyTheNextRefreshOutAtOnce) {
  FramePacing p;
  noteRefresh(p, 0);
  noteInputRead(p);
  EXPECT_TRUE(sendPresentNow(p, 1000, true));
  noteRefresh(p, 1000);
  EXPECT_FALSE(sendPresentNow(p, 2000, true));
  EXPECT_TRUE(cellsWaiting(p));
}

}  // namespace
}  // namespace kez
