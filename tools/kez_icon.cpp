// kez-icon: writes the program's icon, the game's card back, as a PNG of
// SIZE x SIZE pixels; with --maskable, the opaque icon a home screen cuts
// to its own shape. The build makes the desktop entry's icons with it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "card_icon.h"

int main(int argc, char** argv) {
  bool maskable = argc == 4 && std::string(argv[1]) == "--maskable";
  int first = maskable ? 2 : 1;
  int size = argc == first + 2 ? std::atoi(argv[first]) : 0;
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "usage: kez-icon [--maskable] SIZE FILE   (SIZE from 1 to 1024 pixels)\n");
    return 2;
  }
  const char* file = argv[first + 1];
  std::string error;
  if (!kez::writePngWithAlpha(file, maskable ? kez::maskableCardIcon(size) : kez::cardIcon(size),
                              error)) {
    std::fprintf(stderr, "kez-icon: %s: %s\n", file, error.c_str());
    return 1;
  }
  return 0;
}
