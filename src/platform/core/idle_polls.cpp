#include "platform/core/idle_polls.h"

namespace kez {

bool waitsForInput(IdlePolls& polls) {
  if (polls.count < waitingPolls) ++polls.count;
  return polls.count >= waitingPolls;
}

bool waiting(const IdlePolls& polls) { return polls.count >= waitingPolls; }

void resetIdlePolls(IdlePolls& polls) { polls.count = 0; }

}  // namespace kez
