// The monotonic clock the terminal's waits and deadlines are counted on.
#pragma once

namespace kez {

// The milliseconds since an arbitrary start. Safe in a signal handler.
long monotonicMilliseconds();

// The same in microseconds.
long monotonicMicroseconds();

}  // namespace kez
