// The signals the terminal game serves. The handlers only set flags and
// wake the input wait through a pipe; the platform serves them between
// polls: a resize, a suspend (Ctrl-Z), a continue, and every signal that
// would end the program (INT, TERM, HUP, QUIT, USR1, ALRM, PIPE, the
// real-time ones and the rest). A crash (SEGV, BUS, FPE, ILL, ABRT, TRAP,
// SYS), or a second ending signal before the first is served, gives the
// terminal back straight from the handler (terminal_giving_back.h), which
// runs on a stack of its own: a crash from an exhausted stack has none
// left.
#pragma once

#include <csignal>

namespace kez {

// What the signals since the last call asked for.
struct SignalRequests {
  int endingSignal = 0;  // a signal that ends the program, 0 none
  bool suspend = false;
  bool resized = false;
  bool continued = false;
};

// The handlers set for every signal served, on their own stack. A signal
// the program was started with ignored stays ignored (nohup).
void catchSignals();

// Puts back the default action of every signal caught here: once the
// terminal is given back, a signal does what it would have done anyway.
void uncatchSignals();

// Ctrl-Z stops the program as it would have, until catchSuspend.
void uncatchSuspend();
void catchSuspend();

// Holds back every signal that can be held; returns the mask to put back.
sigset_t holdSignals();

// The pipe the handlers wake the waits through; false when none can be had.
bool openWakePipe();

// The descriptor the signals wake through, for poll alongside the terminal.
int signalWakeFd();

// Empties the wake pipe.
void drainWakePipe();

// Wakes the next wait again, for signals whose wake was taken but which
// are still to be served.
void wakeAgain();

// Takes the signal requests that have come in (and empties the wake pipe).
SignalRequests takeSignalRequests();

// The signal that ends the program, once one has come; 0 before.
int endingSignalCame();

// A continue that came is served already.
void forgetContinue();

}  // namespace kez
