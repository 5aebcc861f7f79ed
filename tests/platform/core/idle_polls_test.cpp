#include "platform/core/idle_polls.h"

#include <gtest/gtest.h>

namespace kez {
namespace {

// The waits of the empty polls in a row: none until the game counts as
// waiting, then short ones, then long ones for as long as it idles.
TEST(IdlePolls, WaitsGrowAsTheGameIdlesAndStartOverAfterInput) {
  IdlePolls polls;
  for (int poll = 1; poll < waitingPolls; ++poll) EXPECT_EQ(idleWaitMilliseconds(polls), 0) << poll;
  for (int poll = waitingPolls; poll < longWaitingPolls; ++poll) {
    EXPECT_EQ(idleWaitMilliseconds(polls), waitingPollMilliseconds) << poll;
  }
  for (int poll = 0; poll < 1000; ++poll) {
    EXPECT_EQ(idleWaitMilliseconds(polls), longWaitingPollMilliseconds);
  }
  resetIdlePolls(polls);
  EXPECT_EQ(idleWaitMilliseconds(polls), 0);
}

}  // namespace
}  // namespace kez
