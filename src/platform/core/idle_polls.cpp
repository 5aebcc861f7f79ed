#include "platform/core/idle_polls.h"

namespace kez {

int idleWaitMilliseconds(IdlePolls& polls) {
  if (polls.count < longWaitingPolls) ++polls.count;
  if (polls.count >= longWaitingPolls) return longWaitingPollMilliseconds;
  if (polls.count >= waitingPolls) return waitingPollMilliseconds;
  return 0;
}

void resetIdlePolls(IdlePolls& polls) { polls.count = 0; }

}  // namespace kez
