/*
 * Folds the monotonic clock's seconds and nanoseconds into one whole count.
 */
#include "platform/terminal/monotonic_clock.h"

#include <time.h>

namespace kez {

long monotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

long monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The division drops part milliseconds: 2 s and 999999 ns give 2000.
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace kez
