// Kez: the card game for one player against three computer players, in a
// window of its own.
#include "command_line.h"
#include "play_in_window.h"

namespace {

constexpr char help[] =
    "usage: kez-window [-h | --help | --version]\n"
    "\n"
    "Kez, the card game for one player against three computer players, played in a\n"
    "window of its own drawn as the PC's colour text mode, with the keys or the\n"
    "mouse. Started without arguments it plays; F1 or ? in the game shows the rules\n"
    "and the keys, F11 or Alt+Enter switches full screen on and off, and kez(6)\n"
    "describes them too.\n"
    "\n"
    "  -h, --help  this text\n"
    "  --version   the version\n";

}  // namespace

int main(int argc, char** argv) {
  int answered = kez::answerCommandLine(argc, argv, "kez-window", help);
  if (answered >= 0) return answered;
  kez::WindowPlatform window;
  return kez::playInWindow(window);
}
