#include "platform/terminal/terminal_giving_back.h"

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
bool emergencyWriteBlocks = false;

// Writes as much of a buffer as the descriptor takes before the deadline
// on the monotonic clock; returns how much is left unwritten. One that
// blocks is written a byte at a time, each once it says it takes output,
// so that no write waits. Safe in a signal handler.
std::size_t writeUntil(int fd, bool blocks, const char* bytes, std::size_t length, long deadline) {
  bool takes = !blocks;
  while (length > 0) {
    if (!takes) {
      long left = deadline - monotonicMilliseconds();
      pollfd out{fd, POLLOUT, 0};
      int ready = ::poll(&out, 1, left > 0 ? static_cast<int>(left) : 0);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0 || (out.revents & POLLOUT) == 0) break;
    }
    ssize_t n = ::write(fd, bytes, blocks ? 1 : length);
    takes = !blocks;
    if (n > 0) {
      bytes += n;
      length -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) break;
    takes = false;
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

void giveBackBytes(int fd, bool blocks, const char* bytes, std::size_t length) {
  long deadline = monotonicMilliseconds() + givingBackMilliseconds;
  if (writeUntil(fd, blocks, bytes, length, deadline) == 0) return;
  // Output stopped by flow control (XOFF, or tcflow from elsewhere) takes
  // nothing until restarted: restarted for these bytes, which leave the
  // terminal readable, as a stopped terminal would not be after the game.
  tcflush(fd, TCOFLUSH);
  tcflow(fd, TCOON);
  writeUntil(fd, blocks, bytes, length, 0);
}

void armEmergencyRestore(const TerminalSession& s) {
  emergencyModes = s.saved;
  emergencyInputFd = s.inputFd;
  emergencyWriteFd = s.writeFd;
  emergencyWriteBlocks = s.writeBlocks;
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
  giveBackBytes(emergencyWriteFd, emergencyWriteBlocks, emergencyBytes, emergencyLength);
}

}  // namespace kez
