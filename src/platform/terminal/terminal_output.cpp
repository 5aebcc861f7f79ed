#include "platform/terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/terminal/terminal_signals.h"

namespace kez {

std::string descriptorTrouble(int error) {
  if (error != EMFILE) return std::strerror(error);
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  return "too many files open (the limit, ulimit -n, is " + std::to_string(limit.rlim_cur) + ")";
}

void openWriting(TerminalSession& s) {
  char name[256];
  struct stat output {};
  struct stat reopened {};
  if (ttyname_r(s.outputFd, name, sizeof name) == 0 && fstat(s.outputFd, &output) == 0) {
    int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && fstat(fd, &reopened) == 0 && reopened.st_rdev == output.st_rdev) {
      s.writeFd = fd;
      s.writeBlocks = false;
      return;
    }
    if (fd >= 0) ::close(fd);
  }
  s.writeFd = s.outputFd;
  s.writeBlocks = true;
}

void closeWriting(TerminalSession& s) {
  if (s.writeFd >= 0 && !s.writeBlocks) ::close(s.writeFd);
  s.writeFd = -1;
  s.writeBlocks = false;
}

namespace {

// Waits in the kernel until the terminal takes output or a signal comes;
// a signal that ends the program ends it here. True when it takes output
// (or has gone, which the write then finds).
bool waitToWrite(TerminalSession& s, bool& woken) {
  pollfd fds[2] = {{s.writeFd, POLLOUT, 0}, {signalWakeFd(), POLLIN, 0}};
  if (::poll(fds, 2, -1) <= 0) return false;
  if ((fds[1].revents & POLLIN) != 0) {
    drainWakePipe();
    woken = true;
    if (endingSignalCame() != 0) endBySignal(s, endingSignalCame());
  }
  return (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0;
}

}  // namespace

// While the terminal takes nothing the program waits in the kernel for it
// to take more or for a signal: after a write it refused, or before every
// write to an output that blocks. A signal that ends the program ends it
// there; the others are served at the next look at the signals, woken
// again for them, since the wake pipe was emptied here.
void writeToTerminal(TerminalSession& s, const std::string& bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  bool woken = false;
  bool takes = !s.writeBlocks;
  while (left > 0 && s.active) {
    if (!takes) {
      takes = waitToWrite(s, woken);
      continue;
    }
    ssize_t n = ::write(s.writeFd, next, left);
    takes = !s.writeBlocks;
    if (n > 0) {
      next += n;
      left -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) break;  // gone: its hangup is seen at the next read
    takes = false;
  }
  if (woken) wakeAgain();
}

void ringTerminalBell(TerminalSession& s) {
  if (s.active) writeToTerminal(s, s.ringing);
}

}  // namespace kez
