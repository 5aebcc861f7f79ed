#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include "platform/terminal/terminal_session.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <time.h>
#undef columns  // terminfo's names for its numbers clash with ordinary words
#undef lines
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "platform/terminal/input_decoder.h"

namespace kez {

namespace {

constexpr char mouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char mouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// The signals whose default action ends the program, besides the real-time
// ones: served between polls, the terminal restored first.
constexpr int endingSignals[] = {
    SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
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
int emergencyOutputFd = 1;
TerminalSession* sessionAtExit = nullptr;  // the open session, for exit()
bool exitHandlerRegistered = false;

// Writes all of a buffer, as far as the descriptor takes it.
void writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

// Gives the terminal back from a signal handler: only safe calls.
void emergencyRestore() {
  if (emergencyArmed == 0) return;
  emergencyArmed = 0;
  writeAll(emergencyOutputFd, emergencyBytes, emergencyLength);
  tcsetattr(emergencyInputFd, TCSANOW, &emergencyModes);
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
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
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

// The bytes that undo the game's terminal setup, for the crash handler.
void armEmergencyRestore(const TerminalSession& s, const std::string& bytes) {
  emergencyLength = std::min(bytes.size(), sizeof emergencyBytes);
  std::memcpy(emergencyBytes, bytes.data(), emergencyLength);
  emergencyModes = s.saved;
  emergencyInputFd = s.inputFd;
  emergencyOutputFd = s.outputFd;
  emergencyArmed = 1;
}

// Checks the terminal type in TERM before the library is started, so that
// a bad one gets one line and not the library's own message.
bool checkTerminalType(TerminalSession& s, std::string& error, std::string& restoring) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set: set it to your terminal's type, for example TERM=xterm-256color";
    return false;
  }
  int status = 0;
  if (setupterm(term, s.outputFd, &status) != OK) {
    error = std::string("the terminal type \"") + term +
            "\" (TERM) is unknown here: set TERM to one this system knows, for example xterm-256color";
    return false;
  }
  bool canPlace = !capability("cup").empty();
  s.mouseSupported = !capability("kmous").empty();
  restoring = std::string(mouseOff) + clearInDefaultColours() + capability("cnorm") +
              capability("rmcup");
  del_curterm(cur_term);
  if (!canPlace) {
    error = std::string("the terminal type \"") + term +
            "\" (TERM) cannot place the cursor: Kez needs a full-screen terminal";
    return false;
  }
  return true;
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
  std::string request = "\x1b[8;25;" + std::to_string(s.columns > 80 ? s.columns : 80) + "t";
  writeAll(s.outputFd, request.data(), request.size());
  s.askedToGrow = true;
}

// Gives a terminal that grew at our request its size back.
void shrinkBack(TerminalSession& s) {
  if (!s.askedToGrow) return;
  s.askedToGrow = false;
  updateTerminalSize(s);
  if (s.rows != 25) return;
  std::string request = "\x1b[8;" + std::to_string(s.rowsAtStart) + ";" +
                        std::to_string(s.columnsAtStart) + "t";
  writeAll(s.outputFd, request.data(), request.size());
}

// The exit handler's hold on the session lasts only while the session is
// open: restoring lets go of it, so that a session that has ended (and the
// stack it lived on) is never reached from exit().
void restoreAtExit() {
  if (sessionAtExit != nullptr) restoreTerminalSession(*sessionAtExit);
}

// Puts ncurses in the modes the game wants: keys unbuffered and unechoed,
// Enter as CR, the cursor hidden, output never cut short by typed keys, and
// no flow control, so that Ctrl-S cannot freeze the screen. The library
// keeps these modes as the program's own and sets them again after every
// suspend; the saved modes go back on exit.
void setGameModes(int inputFd) {
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  typeahead(-1);
  curs_set(0);
  termios modes{};
  if (tcgetattr(inputFd, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(inputFd, TCSADRAIN, &modes);
  }
  def_prog_mode();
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
  std::string restoring;
  if (!checkTerminalType(s, error, restoring)) return false;
  std::setlocale(LC_ALL, "");
  s.unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (tcgetattr(s.inputFd, &s.saved) != 0 || !openWakePipe()) {
    error = std::string("the terminal cannot be set up: ") + std::strerror(errno);
    return false;
  }
  catchSignals();
  armEmergencyRestore(s, restoring);
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    emergencyArmed = 0;
    uncatchSignals();
    error = "the terminal cannot be set up";
    return false;
  }
  setGameModes(s.inputFd);
  updateTerminalSize(s);
  s.escapeDelayMilliseconds = escapeDelay();
  askToGrow(s);
  s.active = true;
  if (!exitHandlerRegistered) exitHandlerRegistered = std::atexit(restoreAtExit) == 0;
  sessionAtExit = &s;
  return true;
}

void setMouseTracking(TerminalSession& s, bool on) {
  if (!s.mouseSupported || s.mouseTracking == on) return;
  if (on) {
    writeAll(s.outputFd, mouseOn, sizeof mouseOn - 1);
  } else {
    writeAll(s.outputFd, mouseOff, sizeof mouseOff - 1);
  }
  s.mouseTracking = on;
}

// Leaves the game's terminal modes; what restore and suspend share. The
// screen is cleared in the terminal's own colours first, which a terminal
// with an alternate screen does on that screen alone.
static void leaveTerminal(TerminalSession& s) {
  bool tracking = s.mouseTracking;
  setMouseTracking(s, false);
  s.mouseTracking = tracking;
  std::string clearing = clearInDefaultColours();
  writeAll(s.outputFd, clearing.data(), clearing.size());
  endwin();
  tcsetattr(s.inputFd, TCSADRAIN, &s.saved);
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
  if (!s.givenBack) {
    shrinkBack(s);
    leaveTerminal(s);
  }
  s.givenBack = false;
  s.mouseTracking = false;
  uncatchSignals();
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

int signalWakeFd() { return wakePipe[0]; }

SignalRequests takeSignalRequests() {
  char drain[64];
  while (wakePipe[0] >= 0 && ::read(wakePipe[0], drain, sizeof drain) > 0) {
  }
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
  doupdate();  // leaves the shell's modes for the game's again
  curs_set(0);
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
    char drain[64];
    while (::read(wakePipe[0], drain, sizeof drain) > 0) {
    }
  }
}

void suspendTerminalSession(TerminalSession& s) {
  if (!s.active) return;
  sigset_t before = holdSignals();
  emergencyArmed = 0;
  leaveTerminal(s);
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
  reset_prog_mode();
  curs_set(0);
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
    rows = LINES;
    columns = COLS;
  }
  bool changed = rows != s.rows || columns != s.columns;
  s.rows = rows;
  s.columns = columns;
  return changed;
}

void writeToTerminal(const TerminalSession& s, const std::string& bytes) {
  writeAll(s.outputFd, bytes.data(), bytes.size());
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
