// Kez: the card game for one player against three computer players.
#include <cstdio>

int main() {
  std::puts("Kez: the terminal layer is not built yet.");
  return 0;
}
