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

bool openWriting(TerminalSession& s, std::string& error) {
  char name[256];
  struct stat output {};
  struct stat reopened {};
  if (ttyname_r(s.outputFd, name, sizeof name) == 0 && fstat(s.outputFd, &output) == 0) {
    int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && fstat(fd, &reopened) == 0 && reopened.st_rdev == output.st_rdev) {
      s.writeFd = fd;
      return true;
    }
    if (fd >= 0) ::close(fd);
  }
  int flags = fcntl(s.outputFd, F_GETFL);
  if (flags < 0 || fcntl(s.outputFd, F_SETFL, flags | O_NONBLOCK) != 0) {
    error =
        std::string("its output cannot be written without blocking (") + std::strerror(errno) + ")";
    return false;
  }
  s.outputFlags = flags;
  s.writeFd = s.outputFd;
  return true;
}

void closeWriting(TerminalSession& s) {
  if (s.outputFlags >= 0) {
    fcntl(s.outputFd, F_SETFL, s.outputFlags);
  } else if (s.writeFd >= 0) {
    ::close(s.writeFd);
  }
  s.writeFd = -1;
  s.outputFlags = -1;
}

// While the terminal takes nothing the program waits in the kernel for it
// to take more or for a signal. A signal that ends the program ends it
// here; the others are served at the next look at the signals, woken
// again for them, since the wake pipe was emptied here.
void writeToTerminal(TerminalSession& s, const std::string& bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  bool woken = false;
  while (left > 0 && s.active) {
    ssize_t n = ::write(s.writeFd, next, left);
    if (n > 0) {
      next += n;
      left -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) break;  // gone: its hangup is seen at the next read
    pollfd fds[2] = {{s.writeFd, POLLOUT, 0}, {signalWakeFd(), POLLIN, 0}};
    if (::poll(fds, 2, -1) > 0 && (fds[1].revents & POLLIN) != 0) {
      drainWakePipe();
      woken = true;
      if (endingSignalCame() != 0) endBySignal(s, endingSignalCame());
    }
  }
  if (woken) wakeAgain();
}

void ringTerminalBell(TerminalSession& s) {
  if (s.active) writeToTerminal(s, s.ringing);
}

}  // namespace kez
