// Kez: the card game for one player against three computer players, in the
// terminal it is started from.
#include "play_in_terminal.h"

int main() {
  kez::TerminalPlatform terminal;
  return kez::playInTerminal(terminal);
}
