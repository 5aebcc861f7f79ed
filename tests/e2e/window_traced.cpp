// The game in a window, as kez-window plays it, with a trace of its frames
// for the end-to-end tests: every present of the game and every frame given
// to the window, each with the time of the platform's clock and a hash of
// the cells it shows.
//
//   kez_window_traced TRACE
//
// One line a call, in the order they happen:
//   p MICROSECONDS HASH   the game presented cells (the line follows what
//                         the present drew)
//   f MICROSECONDS HASH   a frame was drawn of the cells presented then,
//                         made at that time
#include <cstdint>
#include <cstdio>

#include "play_in_window.h"

namespace {

// FNV-1a over the 4000 bytes of cells.
std::uint64_t hashOf(const kez::ScreenSnapshot& cells) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (std::uint8_t byte : cells) hash = (hash ^ byte) * 1099511628211ULL;
  return hash;
}

// Written with stdio: the window's closing ends the program by exit(),
// which flushes it.
class TracedWindow : public kez::WindowPlatform {
 public:
  explicit TracedWindow(std::FILE* trace) : trace_(trace) {}

  void present(const kez::ScreenSnapshot& cells) override {
    long long at = nowMicroseconds();
    WindowPlatform::present(cells);
    std::fprintf(trace_, "p %lld %016llx\n", at, static_cast<unsigned long long>(hashOf(cells)));
  }

 protected:
  void drawFrame(const kez::ScreenSnapshot& frame, const kez::CellSet& damage) override {
    WindowPlatform::drawFrame(frame, damage);
    std::fprintf(trace_, "f %lld %016llx\n", frameMadeAt(),
                 static_cast<unsigned long long>(hashOf(presentedCells())));
  }

 private:
  std::FILE* trace_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kez_window_traced TRACE\n");
    return 2;
  }
  std::FILE* trace = std::fopen(argv[1], "w");
  if (trace == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  TracedWindow window(trace);
  int status = kez::playInWindow(window);
  std::fclose(trace);
  return status;
}
