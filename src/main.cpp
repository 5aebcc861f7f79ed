// Kez: the card game for one player against three computer players, in the
// terminal it is started from.
#include "command_line.h"
#include "play_in_terminal.h"

namespace {

constexpr char help[] =
    "usage: kez [-h | --help | --version]\n"
    "\n"
    "Kez, the card game for one player against three computer players, played in\n"
    "this terminal (80 x 25 or more), with the keys or the mouse. Started without\n"
    "arguments it plays; F1 or ? in the game shows the rules and the keys, and\n"
    "kez(6) describes them too.\n"
    "\n"
    "  -h, --help  this text\n"
    "  --version   the version\n";

}  // namespace

int main(int argc, char** argv) {
  int answered = kez::answerCommandLine(argc, argv, "kez", help);
  if (answered >= 0) return answered;
  kez::TerminalPlatform terminal;
  return kez::playInTerminal(terminal);
}
