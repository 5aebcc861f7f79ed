// Sends a process two signals a chosen number of microseconds apart, the
// gap timed on the monotonic clock by spinning, finer than any sleep.
//
//   kez_signal_pair PID FIRST SECOND MICROSECONDS
//
// FIRST and SECOND are signal numbers. Prints the gap it achieved in
// microseconds; a process that has ended by then is not an error.
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

long nanosecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000L + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: kez_signal_pair PID FIRST SECOND MICROSECONDS\n");
    return 2;
  }
  pid_t pid = static_cast<pid_t>(std::atol(argv[1]));
  int first = std::atoi(argv[2]);
  int second = std::atoi(argv[3]);
  long gap = std::atol(argv[4]) * 1000;
  long began = nanosecondsNow();
  if (kill(pid, first) != 0) {
    std::perror("kez_signal_pair: the first signal");
    return 1;
  }
  while (nanosecondsNow() - began < gap) {
  }
  long sent = nanosecondsNow();
  if (kill(pid, second) != 0) {
    if (errno != ESRCH) {
      std::perror("kez_signal_pair: the second signal");
      return 1;
    }
    std::printf("%ld (the process had ended)\n", (sent - began) / 1000);  // by the first
    return 0;
  }
  std::printf("%ld\n", (sent - began) / 1000);
  return 0;
}
