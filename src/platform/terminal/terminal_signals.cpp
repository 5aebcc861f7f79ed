#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/ending_signal_list.h"
#include "platform/terminal/terminal_giving_back.h"

namespace kez {

namespace {

// The ending signals (endingSignals) are served between polls, the
// terminal restored first.

// Faults, after which the program cannot go on: the handler itself gives the
// terminal back.
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// What the signal handlers may touch: flags and the wake pipe.
int wakePipe[2] = {-1, -1};
volatile sig_atomic_t endingSignal = 0;
volatile sig_atomic_t suspendAsked = 0;
volatile sig_atomic_t resizeSeen = 0;
volatile sig_atomic_t continueSeen = 0;
// The handlers' own stack.
alignas(16) char handlerStack[64 * 1024];

void onSignal(int signal) {
  int savedErrno = errno;
  if (signal == SIGWINCH) {
    resizeSeen = 1;
  } else if (signal == SIGTSTP) {
    suspendAsked = 1;
  } else if (signal == SIGCONT) {
    continueSeen = 1;
  } else {
    if (endingSignal != 0) {
      // Asked twice and the game has not come back to serve it: end now.
      emergencyRestore();
      std::signal(signal, SIG_DFL);
      std::raise(signal);
    }
    endingSignal = signal;
  }
  if (wakePipe[1] >= 0) {
    [[maybe_unused]] ssize_t n = ::write(wakePipe[1], "s", 1);
  }
  errno = savedErrno;
}

void onCrash(int signal) {
  emergencyRestore();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void catchSignal(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_ONSTACK;
  sigaction(signal, &action, nullptr);
}

// The handlers run on a stack of their own, kept for the whole run.
void useHandlerStack() {
  stack_t stack{};
  stack.ss_sp = handlerStack;
  stack.ss_size = sizeof handlerStack;
  sigaltstack(&stack, nullptr);
}

// A signal the program was started with ignored stays ignored (nohup).
bool ignoredAtStart(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

// Calls `serve` with every signal that ends the program and can be caught.
template <typename Serve>
void forEachEndingSignal(Serve serve) {
  for (int s : endingSignals) serve(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) serve(s);
}

}  // namespace

void catchSignals() {
  useHandlerStack();
  forEachEndingSignal([](int s) {
    if (!ignoredAtStart(s)) catchSignal(s, onSignal);
  });
  if (!ignoredAtStart(SIGTSTP)) catchSignal(SIGTSTP, onSignal);
  catchSignal(SIGWINCH, onSignal);
  catchSignal(SIGCONT, onSignal);
  for (int s : crashSignals) catchSignal(s, onCrash);
}

void uncatchSignals() {
  auto uncatch = [](int s) {
    struct sigaction current {};
    sigaction(s, nullptr, &current);
    if (current.sa_handler == onSignal || current.sa_handler == onCrash) std::signal(s, SIG_DFL);
  };
  forEachEndingSignal(uncatch);
  for (int s : {SIGTSTP, SIGWINCH, SIGCONT}) uncatch(s);
  for (int s : crashSignals) uncatch(s);
}

void uncatchSuspend() { std::signal(SIGTSTP, SIG_DFL); }

void catchSuspend() { catchSignal(SIGTSTP, onSignal); }

sigset_t holdSignals() {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  return before;
}

bool openWakePipe() {
  if (wakePipe[0] >= 0) return true;
  if (pipe(wakePipe) != 0) return false;
  for (int fd : wakePipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return true;
}

void drainWakePipe() {
  char drain[64];
  while (wakePipe[0] >= 0 && ::read(wakePipe[0], drain, sizeof drain) > 0) {
  }
}

int signalWakeFd() { return wakePipe[0]; }

void wakeAgain() { [[maybe_unused]] ssize_t n = ::write(wakePipe[1], "s", 1); }

SignalRequests takeSignalRequests() {
  drainWakePipe();
  SignalRequests r;
  r.endingSignal = endingSignal;
  r.suspend = suspendAsked != 0;
  r.resized = resizeSeen != 0;
  r.continued = continueSeen != 0;
  suspendAsked = 0;
  resizeSeen = 0;
  continueSeen = 0;
  return r;
}

int endingSignalCame() { return endingSignal; }

void forgetContinue() { continueSeen = 0; }

}  // namespace kez
