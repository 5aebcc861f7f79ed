// Whether a poll that finds nothing should wait for input: not until the
// game counts as waiting (waitingPolls empty polls in a row, with no time
// passing between them), and from then on until input comes. A game that
// polls that long does so only to wait for a key or a click; nothing else
// changes its screen meanwhile, so an idle game is not woken at all.
#pragma once

#include "platform/platform.h"

namespace kez {

struct IdlePolls {
  int count = 0;  // empty polls in a row, counted up to waitingPolls
};

// Counts one more poll that found nothing; true when the platform should
// now wait for input.
bool waitsForInput(IdlePolls& polls);

// Whether the game counts as waiting already.
bool waiting(const IdlePolls& polls);

// Input came, or the game waited in a pause or a sleep: the next empty
// poll counts from the start again.
void resetIdlePolls(IdlePolls& polls);

}  // namespace kez
