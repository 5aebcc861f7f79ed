// The time from starting the game to its options screen, with the game in a
// pseudo-terminal of 80 x 25 (TERM=xterm-256color, a UTF-8 locale) and its
// output read by an emulated terminal (libvterm): from the fork until the
// emulated screen shows the name prompt, the CPU time the game had used by
// then (the scheduler's count), and the bytes it had written (the
// terminal's set-up and the screens up to the options screen's first). With
// several games, they are started in turn, one run of each per round, so
// that whatever else the machine does meanwhile weighs on each alike.
//
//   kez_start_time ROUNDS [NAME=]GAME [[NAME=]GAME...]
//
// A game may be given a name to print it by.
// Prints one line per game: "GAME: median M ms (quartiles Q1 to Q3 ms),
// CPU median C ms over N starts; B bytes written up to the options
// screen"; exits 1 when a game never came to its options screen.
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
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The first row of the emulated screen, as ASCII.
std::string firstRow(VTerm* vt) {
  std::string text;
  VTermScreen* screen = vterm_obtain_screen(vt);
  for (int column = 0; column < 80; ++column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{0, column}, &cell);
    char32_t c = cell.chars[0] == 0 ? U' ' : cell.chars[0];
    text += c < 0x80 ? static_cast<char>(c) : '#';
  }
  return text;
}

// The CPU time a process has used so far, in milliseconds.
double cpuMilliseconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  double nanoseconds = 0;
  schedstat >> nanoseconds;
  return nanoseconds / 1e6;
}

struct Start {
  double milliseconds = -1;  // -1: the options screen never came within 20 s
  double cpuMilliseconds = 0;
  long bytes = 0;
};

// Starts the game and reads what it writes until the name prompt shows.
Start startToOptions(const char* game) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int fd = -1;
  auto began = Clock::now();
  pid_t pid = forkpty(&fd, nullptr, nullptr, &size);
  if (pid < 0) return {};
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(game, game, static_cast<char*>(nullptr));
    _exit(127);
  }
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);
  Start took;
  auto until = began + std::chrono::seconds(20);
  char buffer[65536];
  while (Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    took.bytes += got;
    vterm_input_write(vt, buffer, static_cast<std::size_t>(got));
    if (firstRow(vt).find("Player's name : _") != std::string::npos) {
      took.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
      took.cpuMilliseconds = cpuMilliseconds(pid);
      break;
    }
  }
  kill(pid, SIGTERM);
  // Whatever the game writes as it ends is read, so that it never blocks.
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10) > 0 && ::read(fd, buffer, sizeof buffer) <= 0) {
      waitpid(pid, nullptr, 0);
      break;
    }
  }
  close(fd);
  vterm_free(vt);
  return took;
}

double at(const std::vector<double>& sorted, double fraction) {
  return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: kez_start_time ROUNDS GAME [GAME...]\n");
    return 2;
  }
  int rounds = std::atoi(argv[1]);
  auto games = static_cast<std::size_t>(argc - 2);
  std::vector<std::string> names, paths;
  for (int a = 2; a < argc; ++a) {
    std::string given = argv[a];
    std::size_t equals = given.find('=');
    names.push_back(equals == std::string::npos ? given : given.substr(0, equals));
    paths.push_back(equals == std::string::npos ? given : given.substr(equals + 1));
  }
  std::vector<std::vector<double>> times(games), cpu(games), bytes(games);
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t g = 0; g < games; ++g) {
      Start took = startToOptions(paths[g].c_str());
      if (took.milliseconds < 0) {
        std::fprintf(stderr, "%s never came to its options screen\n", names[g].c_str());
        return 1;
      }
      times[g].push_back(took.milliseconds);
      cpu[g].push_back(took.cpuMilliseconds);
      bytes[g].push_back(static_cast<double>(took.bytes));
    }
  }
  for (std::size_t g = 0; g < games; ++g) {
    std::sort(times[g].begin(), times[g].end());
    std::sort(cpu[g].begin(), cpu[g].end());
    std::sort(bytes[g].begin(), bytes[g].end());
    std::printf(
        "%s: median %.3f ms (quartiles %.3f to %.3f ms), CPU median %.3f ms over %d starts; "
        "%.0f bytes written up to the options screen\n",
        names[g].c_str(), at(times[g], 0.5), at(times[g], 0.25), at(times[g], 0.75),
        at(cpu[g], 0.5), rounds, at(bytes[g], 0.5));
  }
  return 0;
}
