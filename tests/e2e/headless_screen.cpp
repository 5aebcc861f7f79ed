// Prints the screen the game shows on the headless platform the first time
// it waits for Player 1 once the given keys are used up, with the clock
// starting at a given second since midnight. Started at that time of day
// and given the same keys, the built game shows the same cells in a
// terminal; the end-to-end tests compare the two.
//
//   kez_headless_screen SECONDS KEYS [--mouse] [--cursor]
//
// KEYS are typed one character a key (a carriage return is Enter);
// --mouse gives the platform a pointer, so the mouse question is asked.
// Prints rows 1 to 25, trailing blanks cut, or with --cursor the console's
// position instead ("cursor ROW COLUMN", from 1); exits 1 when the game
// never waited for Player 1.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/headless_game.h"
#include "driver/screen_rows.h"
#include "flow/program.h"
#include "screen/console.h"

int main(int argc, char** argv) {
  bool mouse = false;
  bool cursor = false;
  for (int i = 3; i < argc; ++i) {
    std::string flag = argv[i];
    mouse = mouse || flag == "--mouse";
    cursor = cursor || flag == "--cursor";
    if (flag != "--mouse" && flag != "--cursor") argc = 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: kez_headless_screen SECONDS KEYS [--mouse] [--cursor]\n");
    return 2;
  }
  kez::driver::HeadlessGame game;
  game.platform.startSecondsSinceMidnight = std::atoi(argv[1]);
  game.platform.pointerDriverPresent = mouse;
  game.platform.typeKeys(argv[2]);
  bool printed = false;
  // Scripting nothing more ends the run at this first wait.
  game.platform.setIdleHandler([&printed, &game, cursor](kez::HeadlessPlatform& p) {
    if (printed) return;
    printed = true;
    if (cursor) {
      std::printf("cursor %d %d\n", kez::cursorRow(game.g), kez::cursorColumn(game.g));
      return;
    }
    for (int row = 1; row <= kez::screenRows; ++row) {
      std::string text = kez::driver::rowText(p.presented, row);
      text.erase(text.find_last_not_of(' ') + 1);
      std::printf("%s\n", text.c_str());
    }
  });
  kez::runHeadless(game.platform, [&game] { kez::programStart(game.g); });
  return printed ? 0 : 1;
}
