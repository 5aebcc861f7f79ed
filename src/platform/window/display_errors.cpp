#include "platform/window/display_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/window/ending_signals.h"

namespace kez {

namespace {

// Set once the game closes its window itself: what the display answers to
// the requests of that closing is no news of the window's fate.
bool closing = false;

// Writes the line and ends the program; nothing of the display is touched,
// as its handlers may not.
[[noreturn]] void endSaying(const char* line) {
  [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, line, std::strlen(line));
  _exit(1);
}

// A request the display refused. The game sends none that can fail while
// its window stands: the window was destroyed from outside.
int onDisplayError(Display*, XErrorEvent* error) {
  if (closing) return 0;
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    endSaying("kez-window: the window was destroyed from outside the game\n");
  }
  char line[96];
  std::snprintf(line, sizeof line, "kez-window: the display refused a request (X error %d)\n",
                error->error_code);
  endSaying(line);
}

// Lost while the game ends by a signal, it ends by that signal all the same.
int onDisplayLost(Display*) {
  if (int signal = endingSignalTaken(); signal != 0) endBySignal(signal);
  endSaying("kez-window: the connection to the display was lost\n");
}

}  // namespace

void endOnDisplayErrors() {
  closing = false;
  XSetErrorHandler(onDisplayError);
  XSetIOErrorHandler(onDisplayLost);
}

void closingDisplay() { closing = true; }

}  // namespace kez
