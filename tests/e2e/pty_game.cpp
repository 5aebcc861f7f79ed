// Runs the game in a pseudo-terminal of its own, for what tmux cannot make:
// any size the kernel takes (up to 65535 x 65535), a terminal that stops
// taking output, and the terminal's modes read back once the game has
// ended. The game's bytes are searched for the name prompt's text, not
// emulated (an emulator of 10000 x 10000 cells would not fit in memory);
// of xterm's codes (TERM=xterm-256color) only the alternate screen, the
// cursor's visibility and mouse reporting are followed.
//
//   kez_pty_game start|kill ROWS COLUMNS COMMAND...
//   kez_pty_game stall|freeze ACTION COMMAND...
//
// start: the command in a terminal of that size until its options screen
// asks for the name, or it shows its size message; then SIGTERM (kill:
// SIGKILL). Prints a line each:
//   prompt after 41 ms, CPU 30 ms, peak memory 3900 kB
//                                 (or: size message: and the text it wrote)
//   ended by signal 15 after 3 ms
//   modes as before
//   flags as before                       (of the terminal's open file
//                                          description, which the game
//                                          shares with this program)
//   screen: main, cursor shown, mouse off
// or, when the command ends before it asks:
//   ended with status 1 after 5 ms
//   wrote: kez: ...
//   modes as before
//   screen: main, cursor shown, mouse off
//
// stall and freeze: at 80 x 25, once the name is asked for, the terminal
// stops taking output: stall stops it by flow control (TCOOFF), types a key
// and resizes the terminal, so that the game has something to write and
// cannot; freeze stops reading it and resizes the terminal again and again
// until the game writes no more. Then ACTION, timed from its first signal:
// int, term, term-term (two close together), int-int-int, ctrl-c (typed),
// ctrl-c-twice. Once the game has ended what comes is read, then the
// output flows again. Prints
//   stalled: no byte came in 300 ms      (freeze: frozen: ...)
//   ended by signal 2 after 201 ms       (or: still running after 10000 ms)
//   modes as before                       (or: modes not as before: ...)
//   flags as before
//   screen: main, cursor shown, mouse off (what the terminal read after)
//
// Exits 0 when it could run the command and say what came of it, 1 when a
// pseudo-terminal could not be had or the command never asked for the name.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

long millisecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000;
}

// What the terminal shows of the game's modes, followed through its bytes.
struct ScreenState {
  bool alternate = false;
  bool cursorHidden = false;
  bool mouse = false;
  std::string tail;  // the end of the bytes so far, where a code may be cut
};

// Follows the codes for the alternate screen, the cursor and mouse
// reporting through more of the game's bytes.
void follow(ScreenState& state, const char* bytes, std::size_t length) {
  std::string text = state.tail + std::string(bytes, length);
  struct Code {
    const char* code;
    bool ScreenState::*flag;
    bool on;
  };
  static const Code codes[] = {
      {"\x1b[?1049h", &ScreenState::alternate, true},
      {"\x1b[?1049l", &ScreenState::alternate, false},
      {"\x1b[?25l", &ScreenState::cursorHidden, true},
      {"\x1b[?25h", &ScreenState::cursorHidden, false},
      {"\x1b[?1000h", &ScreenState::mouse, true},
      {"\x1b[?1000l", &ScreenState::mouse, false},
  };
  // The codes in the order they came: the last of each pair wins.
  for (std::size_t at = text.find('\x1b'); at != std::string::npos;
       at = text.find('\x1b', at + 1)) {
    for (const Code& c : codes) {
      if (text.compare(at, std::strlen(c.code), c.code) == 0) state.*c.flag = c.on;
    }
  }
  state.tail = text.size() > 16 ? text.substr(text.size() - 16) : text;
  std::size_t cut = state.tail.rfind('\x1b');
  state.tail = cut == std::string::npos ? "" : state.tail.substr(cut);
}

struct Game {
  int master = -1;
  int slave = -1;  // kept open here: flow control, and the modes after the game
  pid_t pid = -1;
  termios before{};
  int flagsBefore = 0;  // of the terminal's description, shared with the game
  std::string output;   // every byte the game wrote, while it is small enough
  long bytes = 0;
  ScreenState screen;
  int status = 0;
  bool ended = false;
};

// The command as the session leader of a new terminal of that size.
bool start(Game& g, int rows, int columns, char** command) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&g.master, &g.slave, nullptr, nullptr, &size) != 0) {
    std::perror("kez_pty_game: openpty");
    return false;
  }
  tcgetattr(g.slave, &g.before);
  g.flagsBefore = fcntl(g.slave, F_GETFL);
  fcntl(g.master, F_SETFD, FD_CLOEXEC);
  fcntl(g.slave, F_SETFD, FD_CLOEXEC);
  g.pid = fork();
  if (g.pid < 0) return false;
  if (g.pid == 0) {
    setsid();
    ioctl(g.slave, TIOCSCTTY, 0);
    for (int fd = 0; fd < 3; ++fd) dup2(g.slave, fd);
    close_range(3, ~0u, 0);  // the command has the three descriptors alone
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    execvp(command[0], command);
    _exit(127);
  }
  return true;
}

// Takes what the game wrote within `milliseconds`; true when bytes came.
bool take(Game& g, int milliseconds) {
  pollfd fd{g.master, POLLIN, 0};
  if (::poll(&fd, 1, milliseconds) <= 0 || (fd.revents & POLLIN) == 0) return false;
  char buffer[65536];
  ssize_t got = ::read(g.master, buffer, sizeof buffer);
  if (got <= 0) return false;
  g.bytes += got;
  follow(g.screen, buffer, static_cast<std::size_t>(got));
  if (g.output.size() < (1u << 20)) g.output.append(buffer, static_cast<std::size_t>(got));
  return true;
}

bool reaped(Game& g) {
  if (!g.ended && waitpid(g.pid, &g.status, WNOHANG) == g.pid) g.ended = true;
  return g.ended;
}

// Whether the game shows its message for a terminal too small.
bool sizeMessageShown(const Game& g) {
  return g.output.find("Kez needs a terminal of") != std::string::npos;
}

// Reads on until the game has asked for the name, shown its size message
// (with `orSizeMessage`) or ended; false when it did none within a minute.
bool untilNameAsked(Game& g, bool orSizeMessage = false) {
  long until = millisecondsNow() + 60000;
  while (g.output.find("Player's") == std::string::npos &&
         !(orSizeMessage && sizeMessageShown(g))) {
    if (reaped(g)) return false;
    if (millisecondsNow() > until) return false;
    take(g, 5);
  }
  return true;
}

// Waits up to `limit` ms for the game to end, reading what it writes;
// returns the milliseconds it took from `since`, -1 if it did not end.
long untilEnded(Game& g, long since, long limit, bool read) {
  while (!reaped(g)) {
    if (millisecondsNow() - since > limit) return -1;
    if (read) {
      take(g, 1);
    } else {
      ::usleep(1000);
    }
  }
  return millisecondsNow() - since;
}

void printEnd(const Game& g, long milliseconds) {
  if (WIFSIGNALED(g.status)) {
    std::printf("ended by signal %d after %ld ms\n", WTERMSIG(g.status), milliseconds);
  } else {
    std::printf("ended with status %d after %ld ms\n", WEXITSTATUS(g.status), milliseconds);
  }
}

// The terminal's modes against those it had before the game.
void printModes(const Game& g) {
  termios after{};
  tcgetattr(g.slave, &after);
  const termios& b = g.before;
  if (b.c_iflag == after.c_iflag && b.c_oflag == after.c_oflag && b.c_cflag == after.c_cflag &&
      b.c_lflag == after.c_lflag && std::memcmp(b.c_cc, after.c_cc, sizeof b.c_cc) == 0) {
    std::printf("modes as before\n");
    return;
  }
  std::printf("modes not as before: iflag %x -> %x, oflag %x -> %x, lflag %x -> %x\n", b.c_iflag,
              after.c_iflag, b.c_oflag, after.c_oflag, b.c_lflag, after.c_lflag);
}

// The flags of the terminal's open file description, which the game's
// descriptors share with g.slave, against those it had before the game.
void printFlags(const Game& g) {
  int after = fcntl(g.slave, F_GETFL);
  if (after == g.flagsBefore) {
    std::printf("flags as before\n");
  } else {
    std::printf("flags not as before: %x -> %x\n", g.flagsBefore, after);
  }
}

void printScreen(const Game& g) {
  std::printf("screen: %s, cursor %s, mouse %s\n", g.screen.alternate ? "alternate" : "main",
              g.screen.cursorHidden ? "hidden" : "shown", g.screen.mouse ? "on" : "off");
}

// The game's text without its control sequences, for its error line.
std::string plainText(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1b) {
      ++i;
      if (i < bytes.size() && (bytes[i] == '[' || bytes[i] == ']' || bytes[i] == '(')) {
        ++i;
        while (i < bytes.size() && !(bytes[i] >= '@' && bytes[i] <= '~' && bytes[i] != '[')) ++i;
      }
    } else if (c == '\r' || c == '\n') {
      if (!text.empty() && text.back() != ' ') text += ' ';
    } else if (c >= 0x20) {
      text += static_cast<char>(c);
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A field of /proc/PID/status, in kB.
long statusField(pid_t pid, const std::string& name) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  }
  return -1;
}

// The CPU time the process has used, user and system, in ms.
long cpuMilliseconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  // After the name: state, then fields 4 to 13, then utime and stime.
  const char* p = stat.c_str() + close + 2;
  long fields[15] = {};
  for (int i = 0; i < 15 && *p != '\0'; ++i) {
    while (*p == ' ') ++p;
    fields[i] = std::strtol(p, const_cast<char**>(&p), 10);
    if (i == 0) {
      while (*p != ' ' && *p != '\0') ++p;  // the state letter
    }
  }
  long ticks = fields[11] + fields[12];
  return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

int startCommand(int rows, int columns, int signal, char** command) {
  Game g;
  if (!start(g, rows, columns, command)) return 1;
  long began = millisecondsNow();
  if (!untilNameAsked(g, true)) {
    if (!g.ended) {
      std::printf("no name asked for within a minute\n");
      kill(g.pid, SIGKILL);
      waitpid(g.pid, nullptr, 0);
      return 1;
    }
    while (take(g, 50)) {
    }
    printEnd(g, millisecondsNow() - began);
    std::printf("wrote: %s\n", plainText(g.output).c_str());
    printModes(g);
    printFlags(g);
    printScreen(g);
    return 0;
  }
  if (sizeMessageShown(g)) {
    while (take(g, 50)) {
    }
    std::printf("size message: %s\n", plainText(g.output).c_str());
  } else {
    std::printf("prompt after %ld ms, CPU %ld ms, peak memory %ld kB\n", millisecondsNow() - began,
                cpuMilliseconds(g.pid), statusField(g.pid, "VmHWM"));
  }
  long asked = millisecondsNow();
  kill(g.pid, signal);
  long took = untilEnded(g, asked, 10000, true);
  if (took < 0) {
    std::printf("still running after 10000 ms\n");
    kill(g.pid, SIGKILL);
    waitpid(g.pid, nullptr, 0);
    return 0;
  }
  printEnd(g, took);
  printModes(g);
  printFlags(g);
  while (take(g, 50)) {
  }
  printScreen(g);
  return 0;
}

// The signals of an action, sent or typed.
bool act(const Game& g, const std::string& action) {
  auto typed = [&g](const char* keys) {
    return ::write(g.master, keys, std::strlen(keys)) == static_cast<ssize_t>(std::strlen(keys));
  };
  if (action == "int") return kill(g.pid, SIGINT) == 0;
  if (action == "term") return kill(g.pid, SIGTERM) == 0;
  if (action == "term-term") return kill(g.pid, SIGTERM) == 0 && kill(g.pid, SIGTERM) == 0;
  if (action == "int-int-int") {
    return kill(g.pid, SIGINT) == 0 && kill(g.pid, SIGINT) == 0 && kill(g.pid, SIGINT) == 0;
  }
  if (action == "ctrl-c") return typed("\x03");
  if (action == "ctrl-c-twice") return typed("\x03\x03");
  std::fprintf(stderr, "kez_pty_game: unknown action %s\n", action.c_str());
  return false;
}

// The terminal resized, as a window is; every resize has the game show its
// screen again.
void resize(const Game& g, int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(g.master, TIOCSWINSZ, &size);
}

// The terminal's output stopped by flow control while the game has
// something to write: a key typed, the terminal resized. True when no byte
// came for 300 ms.
bool stopOutput(Game& g) {
  tcflow(g.slave, TCOOFF);
  [[maybe_unused]] ssize_t n = ::write(g.master, "A", 1);
  resize(g, 26, 81);
  long quiet = millisecondsNow();
  long before = g.bytes;
  while (millisecondsNow() - quiet < 300) take(g, 10);
  if (g.bytes != before) {
    std::printf("stalled: no, %ld bytes came\n", g.bytes - before);
    return false;
  }
  std::printf("stalled: no byte came in 300 ms\n");
  return true;
}

// The bytes the game has written so far, from /proc/PID/io.
long bytesWritten(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long value = 0;
  while (file >> name >> value) {
    if (name == "wchar:") return value;
  }
  return -1;
}

// The terminal no longer read, and resized every 20 ms so that the game
// fills it, until the game writes next to nothing for 300 ms (or 30 s
// pass): fewer bytes than one screen, though its signals' wake-ups, a byte
// a resize, still count.
bool freezeReader(Game& g) {
  long began = millisecondsNow();
  long written = bytesWritten(g.pid);
  long since = millisecondsNow();
  for (int k = 0; millisecondsNow() - began < 30000; ++k) {
    resize(g, 25 + k % 2, 80 + k % 2);
    ::usleep(20000);
    long now = bytesWritten(g.pid);
    if (now - written >= 100) {
      written = now;
      since = millisecondsNow();
    } else if (millisecondsNow() - since >= 300) {
      std::printf("frozen: the game wrote next to nothing for 300 ms\n");
      return true;
    }
  }
  std::printf("frozen: no, the game wrote on for 30 s\n");
  return false;
}

int stallCommand(bool freeze, const std::string& action, char** command) {
  Game g;
  if (!start(g, 25, 80, command)) return 1;
  if (!untilNameAsked(g)) {
    std::printf("no name asked for\n");
    if (!g.ended) kill(g.pid, SIGKILL);
    return 1;
  }
  while (take(g, 200)) {
  }
  if (!(freeze ? freezeReader(g) : stopOutput(g))) {
    kill(g.pid, SIGKILL);
    waitpid(g.pid, nullptr, 0);
    return 1;
  }
  long began = millisecondsNow();
  if (!act(g, action)) return 1;
  long took = untilEnded(g, began, 10000, false);
  if (took < 0) {
    std::printf("still running after 10000 ms\n");
    tcflow(g.slave, TCOON);
    kill(g.pid, SIGKILL);
    waitpid(g.pid, nullptr, 0);
    return 0;
  }
  printEnd(g, took);
  printModes(g);
  printFlags(g);
  // What reaches the terminal before its output is restarted here: the
  // game restarts output stopped by flow control for its leaving bytes.
  while (take(g, 100)) {
  }
  printScreen(g);
  tcflow(g.slave, TCOON);
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: kez_pty_game start|kill ROWS COLUMNS COMMAND...\n"
               "       kez_pty_game stall|freeze int|term|term-term|int-int-int|ctrl-c|"
               "ctrl-c-twice COMMAND...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  bool start = argc >= 5 && std::strcmp(argv[1], "start") == 0;
  bool killed = argc >= 5 && std::strcmp(argv[1], "kill") == 0;
  if (start || killed) {
    return startCommand(std::atoi(argv[2]), std::atoi(argv[3]), killed ? SIGKILL : SIGTERM,
                        argv + 4);
  }
  bool stall = argc >= 4 && std::strcmp(argv[1], "stall") == 0;
  bool freeze = argc >= 4 && std::strcmp(argv[1], "freeze") == 0;
  if (stall || freeze) return stallCommand(freeze, argv[2], argv + 3);
  return usage();
}
