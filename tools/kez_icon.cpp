// kez-icon: writes the program's icon, the game's card back, as a PNG of
// SIZE x SIZE pixels. The build makes the desktop entry's icons with it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "card_icon.h"

int main(int argc, char** argv) {
  int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "usage: kez-icon SIZE FILE   (SIZE from 1 to 1024 pixels)\n");
    return 2;
  }
  std::string error;
  if (!kez::writePngWithAlpha(argv[2], kez::cardIcon(size), error)) {
    std::fprintf(stderr, "kez-icon: %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  return 0;
}
