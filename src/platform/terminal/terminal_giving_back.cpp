#include "platform/terminal/terminal_giving_back.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/terminal/monotonic_clock.h"
#include "platform/terminal/terminal_description.h"

namespace kez {

namespace {

// How long a terminal that takes no output is offered the bytes that give
// it back before the program goes on without them.
constexpr long givingBackMilliseconds = 200;

// What a crash needs to give the terminal back without the library's help.
volatile sig_atomic_t emergencyArmed = 0;
char emergencyBytes[512];
std::size_t emergencyLength = 0;
termios emergencyModes{};
int emergencyInputFd = 0;
int emergencyWriteFd = 1;
int emergencyOutputFd = 1;
int emergencyOutputFlags = -1;

// Writes as much of a buffer as the descriptor (one that never blocks)
// takes before the deadline on the monotonic clock; returns how much is
// left unwritten. Safe in a signal handler.
std::size_t writeUntil(int fd, const char* bytes, std::size_t length, long deadline) {
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    if (n > 0) {
      bytes += n;
      length -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) break;
    long left = deadline - monotonicMilliseconds();
    if (left <= 0) break;
    pollfd out{fd, POLLOUT, 0};
    ::poll(&out, 1, static_cast<int>(left));
  }
  return length;
}

// The bytes that undo the game's terminal setup, for the crash handler.
// Disarmed meanwhile, so that a handler never reads them half made.
void armEmergencyBytes(const TerminalSession& s) {
  std::string bytes = leavingBytes(s, s.mouseSupported, s.rows);
  emergencyArmed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  emergencyLength = std::min(bytes.size(), sizeof emergencyBytes);
  std::memcpy(emergencyBytes, bytes.data(), emergencyLength);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  emergencyArmed = 1;
}

}  // namespace

void giveBackBytes(int fd, const char* bytes, std::size_t length) {
  if (writeUntil(fd, bytes, length, monotonicMilliseconds() + givingBackMilliseconds) == 0) {
    return;
  }
  tcflush(fd, TCOFLUSH);
  writeUntil(fd, bytes, length, 0);
}

void armEmergencyRestore(const TerminalSession& s) {
  emergencyModes = s.saved;
  emergencyInputFd = s.inputFd;
  emergencyWriteFd = s.writeFd;
  emergencyOutputFd = s.outputFd;
  emergencyOutputFlags = s.outputFlags;
  armEmergencyBytes(s);
}

void updateEmergencyBytes(const TerminalSession& s) {
  if (emergencyArmed != 0) armEmergencyBytes(s);
}

void disarmEmergencyRestore() { emergencyArmed = 0; }

void emergencyRestore() {
  if (emergencyArmed == 0) return;
  emergencyArmed = 0;
  tcsetattr(emergencyInputFd, TCSANOW, &emergencyModes);
  giveBackBytes(emergencyWriteFd, emergencyBytes, emergencyLength);
  if (emergencyOutputFlags >= 0) fcntl(emergencyOutputFd, F_SETFL, emergencyOutputFlags);
}

}  // namespace kez
