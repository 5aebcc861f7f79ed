// Prints the screen the game shows on the headless platform the first time
// it waits for Player 1 once the given keys are used up, with the clock
// starting at a given second since midnight. Started at that time of day
// and given the same keys, the built game shows the same cells in a
// terminal; the end-to-end tests compare the two.
//
//   kez_headless_screen SECONDS KEYS [--mouse]
//
// KEYS are typed one character a key (a carriage return is Enter);
// --mouse gives the platform a pointer, so the mouse question is asked.
// Prints rows 1 to 25, trailing blanks cut; exits 1 when the game never
// waited for Player 1.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/headless_game.h"
#include "driver/screen_rows.h"
#include "flow/program.h"

int main(int argc, char** argv) {
  if (argc < 3 || (argc > 3 && std::string(argv[3]) != "--mouse")) {
    std::fprintf(stderr, "usage: kez_headless_screen SECONDS KEYS [--mouse]\n");
    return 2;
  }
  kez::driver::HeadlessGame game;
  game.platform.startSecondsSinceMidnight = std::atoi(argv[1]);
  game.platform.pointerDriverPresent = argc > 3;
  game.platform.typeKeys(argv[2]);
  bool printed = false;
  // Scripting nothing more ends the run at this first wait.
  game.platform.setIdleHandler([&printed](kez::HeadlessPlatform& p) {
    if (printed) return;
    printed = true;
    for (int row = 1; row <= kez::screenRows; ++row) {
      std::string text = kez::driver::rowText(p.presented, row);
      text.erase(text.find_last_not_of(' ') + 1);
      std::printf("%s\n", text.c_str());
    }
  });
  kez::runHeadless(game.platform, [&game] { kez::programStart(game.g); });
  return printed ? 0 : 1;
}
