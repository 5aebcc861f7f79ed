// How long a platform waits for input at a poll that finds nothing: not at
// all until the game counts as waiting (waitingPolls empty polls in a row),
// then briefly, and longer once it has waited about a second. Input ends
// such a wait at once, so only an idle game waits longer, and an idle game
// costs almost nothing.
#pragma once

#include "platform/platform.h"

namespace kez {

constexpr int waitingPollMilliseconds = 20;
constexpr int longWaitingPolls = waitingPolls + 50;
constexpr int longWaitingPollMilliseconds = 250;

struct IdlePolls {
  int count = 0;  // empty polls in a row, counted up to longWaitingPolls
};

// Counts one more poll that found nothing; returns how long the platform
// should now wait for input, in milliseconds (0: not at all).
int idleWaitMilliseconds(IdlePolls& polls);

// Input came, or the game waited in a pause: the next empty poll counts
// from the start again.
void resetIdlePolls(IdlePolls& polls);

}  // namespace kez
