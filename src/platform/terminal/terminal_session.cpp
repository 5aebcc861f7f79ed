#include "platform/terminal/terminal_session.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/terminal_description.h"
#include "platform/terminal/terminal_giving_back.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminal_size.h"
#include "platform/terminal/terminfo.h"

namespace kez {

namespace {

TerminalSession* sessionAtExit = nullptr;  // the open session, for exit()
bool exitHandlerRegistered = false;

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
  openWriting(s);
  catchSignals();
  armEmergencyRestore(s);
  if (!setGameModes(s)) {
    disarmEmergencyRestore();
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
  writeToTerminal(s, on ? mouseReportingOn : mouseReportingOff);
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
  giveBackBytes(s.writeFd, s.writeBlocks, bytes.data(), bytes.size());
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
  disarmEmergencyRestore();
  if (!s.givenBack) leaveTerminal(s, true);
  s.givenBack = false;
  s.mouseTracking = false;
  closeWriting(s);
  releaseTerminalDescription();
  uncatchSignals();
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Sets the terminal up again after the program was stopped.
static void enterTerminalAgain(TerminalSession& s) {
  s.givenBack = false;
  tcgetattr(s.inputFd, &s.saved);  // the shell's modes may have changed meanwhile
  armEmergencyRestore(s);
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
    if (endingSignalCame() != 0) endBySignal(s, endingSignalCame());
    if (inForeground(s)) return;
    pollfd wake{signalWakeFd(), POLLIN, 0};
    ::poll(&wake, 1, 500);
    drainWakePipe();
  }
}

void suspendTerminalSession(TerminalSession& s) {
  if (!s.active) return;
  sigset_t before = holdSignals();
  disarmEmergencyRestore();
  leaveTerminal(s, false);
  s.givenBack = true;
  uncatchSuspend();
  sigdelset(&before, SIGTSTP);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  // Stopped here until continued, unless a signal that ends the program
  // came while the terminal was given back.
  if (endingSignalCame() == 0) std::raise(SIGTSTP);
  forgetContinue();  // this continue is served here
  catchSuspend();
  waitForForeground(s);
  enterTerminalAgain(s);
}

void resumeTerminalSession(TerminalSession& s) {
  if (!s.active) return;
  waitForForeground(s);
  setGameModes(s);
  reassertTerminalModes(s);
  updateTerminalSize(s);
}

void reassertTerminalModes(TerminalSession& s) {
  if (!s.active) return;
  writeToTerminal(s, terminfoString("civis"));
  bool tracking = s.mouseTracking;
  s.mouseTracking = false;
  setMouseTracking(s, tracking);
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

}  // namespace kez
