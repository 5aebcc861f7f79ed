// The time from a key to the screen it brings, with the game in a
// pseudo-terminal of 80 x 25 (TERM=xterm-256color) and its output read by
// an emulated terminal (libvterm): the options answered, then at Player
// 1's first prompt F1 and Space in turn, each timed from its write until
// the emulated screen shows the help page or the table again.
//
//   kez_pty_latency GAME PRESSES
//
// Prints "median M ms, slowest S ms over N presses"; exits 1 when the game
// never came to a screen it waited for.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Pty {
  int fd = -1;
  pid_t pid = -1;
  VTerm* vt = nullptr;
};

std::string rowText(const Pty& p, int row) {
  std::string text;
  VTermScreen* screen = vterm_obtain_screen(p.vt);
  for (int column = 0; column < 80; ++column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
    char32_t c = cell.chars[0] == 0 ? U' ' : cell.chars[0];
    text += c < 0x80 ? static_cast<char>(c) : '#';
  }
  return text;
}

// Reads what the game wrote within `milliseconds` into the emulator.
void take(Pty& p, int milliseconds) {
  pollfd fd{p.fd, POLLIN, 0};
  if (::poll(&fd, 1, milliseconds) <= 0) return;
  char buffer[65536];
  ssize_t got = ::read(p.fd, buffer, sizeof buffer);
  if (got > 0) vterm_input_write(p.vt, buffer, static_cast<std::size_t>(got));
}

bool rowHas(const Pty& p, int row, const std::string& text) {
  return rowText(p, row).find(text) != std::string::npos;
}

// Reads on until the row holds the text, and the other row (if one is
// given) does not hold the other text; false after `seconds`.
bool waitFor(Pty& p, int row, const std::string& text, double seconds, int otherRow = -1,
             const std::string& otherText = "") {
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (!rowHas(p, row, text) || (otherRow >= 0 && rowHas(p, otherRow, otherText))) {
    if (Clock::now() > until) return false;
    take(p, 5);
  }
  return true;
}

void send(const Pty& p, const std::string& keys) {
  [[maybe_unused]] ssize_t n = ::write(p.fd, keys.data(), keys.size());
}

bool start(Pty& p, const char* game) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  p.pid = forkpty(&p.fd, nullptr, nullptr, &size);
  if (p.pid < 0) return false;
  if (p.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(game, game, static_cast<char*>(nullptr));
    _exit(127);
  }
  p.vt = vterm_new(25, 80);
  vterm_set_utf8(p.vt, 1);
  vterm_screen_reset(vterm_obtain_screen(p.vt), 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kez_pty_latency GAME PRESSES\n");
    return 2;
  }
  int presses = std::atoi(argv[2]);
  Pty p;
  if (!start(p, argv[1])) return 1;
  auto fail = [&p](const char* what) {
    std::fprintf(stderr, "the game never came to %s\n", what);
    kill(p.pid, SIGTERM);
    return 1;
  };
  if (!waitFor(p, 0, "Player's name : _", 20)) return fail("the options screen");
  send(p, "\r1\rn\ry");
  if (!waitFor(p, 16, "Do you wish the mouse to be active?", 20)) return fail("the mouse question");
  send(p, "n");
  if (!waitFor(p, 19, "please play a card", 120)) return fail("Player 1's first prompt");
  take(p, 200);  // the prompt settled
  // The help page whole: its title shown and the prompt gone; then the
  // table whole again.
  const std::string title = "H O W   T O   S C O R E";
  const std::string prompt = "please play a card";
  std::vector<double> times;
  for (int k = 0; k < presses; ++k) {
    bool help = k % 2 == 0;
    auto began = Clock::now();
    send(p, help ? "\x1bOP" : " ");
    bool shown = help ? waitFor(p, 8, title, 10, 19, prompt) : waitFor(p, 19, prompt, 10, 8, title);
    if (!shown) return fail(help ? "the help page" : "the table after the help page");
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    take(p, 20);
  }
  kill(p.pid, SIGTERM);
  waitpid(p.pid, nullptr, 0);
  std::sort(times.begin(), times.end());
  std::printf("median %.3f ms, slowest %.3f ms over %d presses\n", times[times.size() / 2],
              times.back(), presses);
  return 0;
}
