#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include "platform/terminal/terminal_session.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <term.h>
#include <time.h>
#undef columns  // terminfo's names for its numbers clash with ordinary words
#undef lines
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/input_decoder.h"

namespace kez {

namespace {

constexpr char mouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char mouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// The signals whose default action ends the program, besides the real-time
// ones: served between polls, the terminal restored first.
constexpr int endingSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM,
    SIGPIPE,   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Faults, after which the program cannot go on: the handler itself gives the
// terminal back.
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// How long a terminal that takes no output is offered the bytes that give
// it back before the program goes on without them.
constexpr long givingBackMilliseconds = 200;

// The largest size a terminal can report; LINES and COLUMNS beyond it are
// a mistake.
constexpr long largestSide = USHRT_MAX;

// What the signal handlers may touch: flags, the wake pipe, and what a
// crash needs to give the terminal back without the library's help.
int wakePipe[2] = {-1, -1};
volatile sig_atomic_t endingSignal = 0;
volatile sig_atomic_t suspendAsked = 0;
volatile sig_atomic_t resizeSeen = 0;
volatile sig_atomic_t continueSeen = 0;
volatile sig_atomic_t emergencyArmed = 0;
char emergencyBytes[512];
std::size_t emergencyLength = 0;
termios emergencyModes{};
int emergencyInputFd = 0;
int emergencyWriteFd = 1;
int emergencyOutputFd = 1;
int emergencyOutputFlags = -1;
TerminalSession* sessionAtExit = nullptr;  // the open session, for exit()
bool exitHandlerRegistered = false;
// The handlers' own stack.
alignas(16) char handlerStack[64 * 1024];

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

// The bytes that give the terminal back, as far as it takes them without
// holding up the program: when it takes none of them for a while, what it
// has not read of the game's screen (cleared by these bytes anyway) is
// dropped and they are offered once more. Safe in a signal handler.
void giveBackBytes(int fd, const char* bytes, std::size_t length) {
  if (writeUntil(fd, bytes, length, monotonicMilliseconds() + givingBackMilliseconds) == 0) {
    return;
  }
  tcflush(fd, TCOFLUSH);
  writeUntil(fd, bytes, length, 0);
}

// Gives the terminal back from a signal handler: only safe calls, the
// modes first, since they never wait.
void emergencyRestore() {
  if (emergencyArmed == 0) return;
  emergencyArmed = 0;
  tcsetattr(emergencyInputFd, TCSANOW, &emergencyModes);
  giveBackBytes(emergencyWriteFd, emergencyBytes, emergencyLength);
  if (emergencyOutputFlags >= 0) fcntl(emergencyOutputFd, F_SETFL, emergencyOutputFlags);
}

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

// Puts back the default action of every signal caught here: once the
// terminal is given back, a signal does what it would have done anyway.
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

// Holds back every signal that can be held; returns the mask to put back.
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

// Why a descriptor could not be had, the limit named where it was reached.
std::string descriptorTrouble(int error) {
  if (error != EMFILE) return std::strerror(error);
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  return "too many files open (the limit, ulimit -n, is " + std::to_string(limit.rlim_cur) + ")";
}

// The terminal opened again for writing alone, never blocking, so that the
// shell's descriptor keeps its flags; where it cannot be opened again (no
// descriptor free, no name), the output itself is made non-blocking until
// the terminal is given back.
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

// A terminfo string capability, "" when the terminal has none. Padding
// ($<...>) is left out: the bytes are written without the library.
std::string capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  std::string text;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    text += *p;
  }
  return text;
}

// The terminal's own colours, then the screen cleared in them: a terminal
// without an alternate screen is left blank, not in the game's colours.
std::string clearInDefaultColours() { return capability("sgr0") + capability("clear"); }

// The cursor moved to a row and column, from 0.
std::string movedTo(int row, int column) {
  std::string move = capability("cup");
  const char* moved = tiparm(move.c_str(), row, column);
  return moved != nullptr ? moved : "";
}

// What undoes the game's setup of the terminal of that many rows: mouse
// reporting off (where it may be on), the screen cleared, the cursor at
// its bottom left, where a terminal without an alternate screen has the
// shell go on, shown, and the main screen back.
std::string leavingBytes(const TerminalSession& s, bool mouseMayBeOn, int rows) {
  return (mouseMayBeOn ? std::string(mouseOff) : std::string()) + s.clearing +
         movedTo(std::max(rows - 1, 0), 0) + s.leaving;
}

// The bytes that undo the game's terminal setup, for the crash handler;
// made again when the terminal's size changes. Disarmed meanwhile, so that
// a handler never reads them half made.
void armEmergencyBytes(const TerminalSession& s) {
  std::string bytes = leavingBytes(s, s.mouseSupported, s.rows);
  emergencyArmed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  emergencyLength = std::min(bytes.size(), sizeof emergencyBytes);
  std::memcpy(emergencyBytes, bytes.data(), emergencyLength);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  emergencyArmed = 1;
}

// All the crash handler needs to give the terminal back.
void armEmergencyRestore(const TerminalSession& s) {
  emergencyModes = s.saved;
  emergencyInputFd = s.inputFd;
  emergencyWriteFd = s.writeFd;
  emergencyOutputFd = s.outputFd;
  emergencyOutputFlags = s.outputFlags;
  armEmergencyBytes(s);
}

// Reads the terminal's entry for the type in TERM, and from it the bytes
// that enter and leave the game's screen; the entry stays for the screen's
// codes until the terminal is given back. A type without an entry, or one
// that cannot place the cursor, gets one line saying so.
bool readTerminalDescription(TerminalSession& s, std::string& error) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set: set it to your terminal's type, for example TERM=xterm-256color";
    return false;
  }
  int status = 0;
  if (setupterm(term, s.outputFd, &status) != OK) {
    if (status < 0) {
      error = std::string("no terminfo database is found here to look up the terminal type \"") +
              term + "\" (TERM): install ncurses-base, or set TERMINFO to where one is";
    } else {
      error = std::string("the terminal type \"") + term +
              "\" (TERM) is unknown here: set TERM to one this system knows, for example "
              "xterm-256color";
    }
    return false;
  }
  if (capability("cup").empty()) {
    del_curterm(cur_term);
    error = std::string("the terminal type \"") + term +
            "\" (TERM) cannot place the cursor: Kez needs a full-screen terminal";
    return false;
  }
  s.mouseSupported = !capability("kmous").empty();
  s.entering = capability("smcup") + capability("rmir") + capability("civis");
  s.clearing = clearInDefaultColours();
  s.leaving = capability("cnorm") + capability("rmcup");
  s.ringing = capability("bel");
  if (s.ringing.empty()) s.ringing = capability("flash");
  return true;
}

// The terminfo entry is let go once the terminal is given back.
void releaseTerminalDescription() {
  if (cur_term != nullptr) del_curterm(cur_term);
}

// A whole number from the environment, 0 when it is not set or not one.
long environmentNumber(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  return *end == '\0' && value > 0 ? value : 0;
}

// The size to take while the terminal reports none (a serial line, say):
// LINES and COLUMNS, or else the size its terminfo entry gives. A terminal
// that reports its size is taken at its word, whatever they say.
bool findTerminalSize(TerminalSession& s, std::string& error) {
  long rows = environmentNumber("LINES");
  long columns = environmentNumber("COLUMNS");
  if (rows == 0 || columns == 0) {
    rows = std::max(tigetnum("lines"), 0);
    columns = std::max(tigetnum("cols"), 0);
  }
  if (rows <= largestSide && columns <= largestSide) {
    s.rowsByDefault = static_cast<int>(rows);
    s.columnsByDefault = static_cast<int>(columns);
  }
  updateTerminalSize(s);
  if (s.rows > 0 && s.columns > 0) return true;
  if (rows > largestSide || columns > largestSide) {
    error = "it reports no size, and LINES and COLUMNS give " + std::to_string(columns) + " x " +
            std::to_string(rows) + ", more than a terminal can have (at most " +
            std::to_string(largestSide) + " x " + std::to_string(largestSide) + ")";
  } else {
    error =
        "it reports no size, and neither LINES and COLUMNS nor its terminfo entry give "
        "one: set LINES and COLUMNS to its rows and columns";
  }
  return false;
}

// ESCDELAY, when the player has set it, is how long a lone Escape waits.
int escapeDelay() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return defaultEscapeDelayMilliseconds;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 0 || value > 10000) return defaultEscapeDelayMilliseconds;
  return static_cast<int>(value);
}

// Many terminals open at 80 x 24: ask (the xterm window-size request) for
// room for the whole screen. Terminals that cannot grow ignore it.
void askToGrow(TerminalSession& s) {
  if (s.rows >= 25 && s.columns >= 80) return;
  s.rowsAtStart = s.rows;
  s.columnsAtStart = s.columns;
  writeToTerminal(s, "\x1b[8;25;" + std::to_string(s.columns > 80 ? s.columns : 80) + "t");
  s.askedToGrow = true;
}

// The request that gives a terminal that grew at our request its size
// back, "" when there is none to make; `rows` becomes the rows it will have.
std::string shrinkingBack(TerminalSession& s, int& rows) {
  if (!s.askedToGrow) return "";
  s.askedToGrow = false;
  updateTerminalSize(s);
  rows = s.rows;
  if (s.rows != 25) return "";
  rows = s.rowsAtStart;
  return "\x1b[8;" + std::to_string(s.rowsAtStart) + ";" + std::to_string(s.columnsAtStart) + "t";
}

// The exit handler's hold on the session lasts only while the session is
// open: restoring lets go of it, so that a session that has ended (and the
// stack it lived on) is never reached from exit().
void restoreAtExit() {
  if (sessionAtExit != nullptr) restoreTerminalSession(*sessionAtExit);
}

// The modes the game wants, made from the saved ones: keys one at a time
// and unechoed, Enter as CR, Ctrl-C, Ctrl-\ and Ctrl-Z still signals but
// never cutting output short, no flow control, so that Ctrl-S cannot freeze
// the screen, and no newline translation on output. Set at once, without
// waiting for output to drain: the terminal may not be reading it.
bool setGameModes(const TerminalSession& s) {
  termios modes = s.saved;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  modes.c_lflag |= ISIG | NOFLSH;
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return tcsetattr(s.inputFd, TCSANOW, &modes) == 0;
}

}  // namespace

bool openTerminalSession(TerminalSession& s, std::string& error) {
  if (isatty(s.inputFd) == 0) {
    error = "standard input is not a terminal: start Kez in a terminal";
    return false;
  }
  if (isatty(s.outputFd) == 0) {
    error = "standard output is not a terminal: start Kez in a terminal";
    return false;
  }
  if (!readTerminalDescription(s, error)) return false;
  std::setlocale(LC_ALL, "");
  s.unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  auto fail = [&s, &error](const std::string& why) {
    error = "the terminal cannot be set up: " + why;
    closeWriting(s);
    releaseTerminalDescription();
    return false;
  };
  std::string why;
  if (tcgetattr(s.inputFd, &s.saved) != 0) {
    return fail(std::string("its modes cannot be read (") + std::strerror(errno) + ")");
  }
  if (!findTerminalSize(s, why)) return fail(why);
  if (!openWakePipe()) return fail("no pipe for the signals: " + descriptorTrouble(errno));
  if (!openWriting(s, why)) return fail(why);
  catchSignals();
  armEmergencyRestore(s);
  if (!setGameModes(s)) {
    emergencyArmed = 0;
    uncatchSignals();
    return fail(std::string("its modes cannot be set (") + std::strerror(errno) + ")");
  }
  s.active = true;
  writeToTerminal(s, s.entering);
  s.escapeDelayMilliseconds = escapeDelay();
  askToGrow(s);
  if (!exitHandlerRegistered) exitHandlerRegistered = std::atexit(restoreAtExit) == 0;
  sessionAtExit = &s;
  return true;
}

void setMouseTracking(TerminalSession& s, bool on) {
  if (!s.mouseSupported || s.mouseTracking == on) return;
  writeToTerminal(s, on ? mouseOn : mouseOff);
  s.mouseTracking = on;
}

// Leaves the game's terminal modes; what restore and suspend share. The
// saved modes go back first, since setting them never waits; then the
// bytes, as far as the terminal takes them: with `shrink`, a terminal that
// grew at our request asked to shrink back, then the screen cleared in the
// terminal's own colours (on the alternate screen alone, where there is
// one), the cursor shown and the main screen back.
static void leaveTerminal(TerminalSession& s, bool shrink) {
  tcsetattr(s.inputFd, TCSANOW, &s.saved);
  int rows = s.rows;
  std::string bytes = shrink ? shrinkingBack(s, rows) : "";
  bytes += leavingBytes(s, s.mouseTracking, rows);
  giveBackBytes(s.writeFd, bytes.data(), bytes.size());
}

// Every signal is held back while the terminal is given back, so that a
// second signal cannot end the program halfway, with the crash-time restore
// already disarmed and the terminal still in the game's modes. Held back,
// SIGTTOU cannot stop a program in the background either.
void restoreTerminalSession(TerminalSession& s) {
  if (!s.active) return;
  sigset_t before = holdSignals();
  s.active = false;
  if (sessionAtExit == &s) sessionAtExit = nullptr;
  emergencyArmed = 0;
  if (!s.givenBack) leaveTerminal(s, true);
  s.givenBack = false;
  s.mouseTracking = false;
  closeWriting(s);
  releaseTerminalDescription();
  uncatchSignals();
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

int signalWakeFd() { return wakePipe[0]; }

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

// Sets the terminal up again after the program was stopped.
static void enterTerminalAgain(TerminalSession& s) {
  s.givenBack = false;
  tcgetattr(s.inputFd, &s.saved);  // the shell's modes may have changed meanwhile
  emergencyModes = s.saved;
  emergencyArmed = 1;
  setGameModes(s);
  writeToTerminal(s, s.entering);
  bool tracking = s.mouseTracking;
  s.mouseTracking = false;
  setMouseTracking(s, tracking);
  updateTerminalSize(s);
}

// The process may use the terminal: it is in the terminal's foreground
// process group, or the terminal is not its controlling terminal.
static bool inForeground(const TerminalSession& s) {
  pid_t group = tcgetpgrp(s.inputFd);
  return group < 0 || group == getpgrp();
}

// A program continued in the background waits, touching nothing of the
// terminal, until it is brought to the foreground (the kernel would stop it
// again at its first touch); a signal that ends the program ends it here.
static void waitForForeground(TerminalSession& s) {
  for (;;) {
    if (endingSignal != 0) endBySignal(s, endingSignal);
    if (inForeground(s)) return;
    pollfd wake{wakePipe[0], POLLIN, 0};
    ::poll(&wake, 1, 500);
    drainWakePipe();
  }
}

void suspendTerminalSession(TerminalSession& s) {
  if (!s.active) return;
  sigset_t before = holdSignals();
  emergencyArmed = 0;
  leaveTerminal(s, false);
  s.givenBack = true;
  std::signal(SIGTSTP, SIG_DFL);
  sigdelset(&before, SIGTSTP);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  // Stopped here until continued, unless a signal that ends the program
  // came while the terminal was given back.
  if (endingSignal == 0) std::raise(SIGTSTP);
  continueSeen = 0;  // this continue is served here
  catchSignal(SIGTSTP, onSignal);
  waitForForeground(s);
  enterTerminalAgain(s);
}

void resumeTerminalSession(TerminalSession& s) {
  if (!s.active) return;
  waitForForeground(s);
  setGameModes(s);
  writeToTerminal(s, capability("civis"));
  bool tracking = s.mouseTracking;
  s.mouseTracking = false;
  setMouseTracking(s, tracking);
  updateTerminalSize(s);
}

// The terminal given back with every signal held, then only this one let
// through: the program ends by it, and not by one that came meanwhile.
void endBySignal(TerminalSession& s, int signal) {
  holdSignals();
  restoreTerminalSession(s);
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  _exit(128 + signal);
}

bool updateTerminalSize(TerminalSession& s) {
  winsize size{};
  int rows = s.rows;
  int columns = s.columns;
  if (ioctl(s.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
  } else if (rows == 0) {
    rows = s.rowsByDefault;
    columns = s.columnsByDefault;
  }
  bool changed = rows != s.rows || columns != s.columns;
  s.rows = rows;
  s.columns = columns;
  if (changed && emergencyArmed != 0) armEmergencyBytes(s);
  return changed;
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
    pollfd fds[2] = {{s.writeFd, POLLOUT, 0}, {wakePipe[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) > 0 && (fds[1].revents & POLLIN) != 0) {
      drainWakePipe();
      woken = true;
      if (endingSignal != 0) endBySignal(s, endingSignal);
    }
  }
  if (woken) {
    [[maybe_unused]] ssize_t n = ::write(wakePipe[1], "s", 1);
  }
}

void ringTerminalBell(TerminalSession& s) {
  if (s.active) writeToTerminal(s, s.ringing);
}

long monotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

long monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace kez
