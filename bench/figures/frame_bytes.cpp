// Reads the game's writes to the terminal, as strace logged them (strace
// -ttt -xx -s 1000000 -e trace=write), replays them into an emulated
// terminal of 80 x 25 (libvterm) and prints, on one line:
//   - the writes and the bytes written (a refresh is one write or, for a
//     writer whose buffer it overflows, several);
//   - the most writes within any one second;
//   - the bytes a state-keeping encoder would need for the same frames:
//     each write's changed cells sent in order, the cursor moved only
//     where the cells do not follow on, the colours and attributes set
//     only where they change, nothing reset that the next cell does not
//     need reset.
//
//   kez_frame_bytes STRACE-LOG
#include <vterm.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Look {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

struct Cell {
  char32_t character = U' ';
  Look look;
};

int colourOf(const VTermColor& c, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  return 256 + (c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue);
}

std::vector<Cell> screenOf(VTerm* vt) {
  std::vector<Cell> cells(25 * 80);
  VTermScreen* screen = vterm_obtain_screen(vt);
  for (int i = 0; i < 25 * 80; ++i) {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen, VTermPos{i / 80, i % 80}, &c);
    Cell& cell = cells[static_cast<std::size_t>(i)];
    cell.character = c.chars[0] == 0 ? U' ' : c.chars[0];
    cell.look = {colourOf(c.fg, true), colourOf(c.bg, false), c.attrs.bold != 0,
                 c.attrs.blink != 0, c.attrs.reverse != 0};
  }
  return cells;
}

long digits(int n) { return static_cast<long>(std::to_string(n).size()); }

long colourCost(int colour) { return colour < 0 ? 5 : 7 + digits(colour); }  // \e[39m, \e[38;5;Nm

// What the model encoder sends to take the terminal from `shown` to `next`.
struct ModelEncoder {
  Look look;
  bool lookKnown = false;
  int cursor = -1;

  long cost(const std::vector<Cell>& shown, const std::vector<Cell>& next) {
    long bytes = 0;
    for (int i = 0; i < 25 * 80; ++i) {
      const Cell& want = next[static_cast<std::size_t>(i)];
      const Cell& had = shown[static_cast<std::size_t>(i)];
      if (want.character == had.character && sameLook(want.look, had.look)) continue;
      if (cursor != i) bytes += 4 + digits(i / 80 + 1) + digits(i % 80 + 1);  // \e[R;CH
      bytes += lookCost(want.look);
      char32_t c = want.character;
      bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
      cursor = i % 80 == 79 ? -1 : i + 1;
    }
    return bytes;
  }
  static bool sameLook(const Look& a, const Look& b) {
    return a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
           a.blink == b.blink && a.reverse == b.reverse;
  }
  long lookCost(const Look& to) {
    if (lookKnown && sameLook(look, to)) return 0;
    long bytes = 0;
    bool reset = !lookKnown || (look.bold && !to.bold) || (look.blink && !to.blink) ||
                 (look.reverse && !to.reverse);
    if (reset) {
      bytes += 3;  // \e[m
      look = Look{};
    }
    bytes += 4 * ((to.bold && !look.bold) + (to.blink && !look.blink) + (to.reverse && !look.reverse));
    if (to.foreground != look.foreground) bytes += colourCost(to.foreground);
    if (to.background != look.background) bytes += colourCost(to.background);
    look = to;
    lookKnown = true;
    return bytes;
  }
};

// The bytes of one strace line's write to descriptor 1, and its time.
bool parseWrite(const std::string& line, double& time, std::string& bytes) {
  std::size_t call = line.find(" write(1, \"");
  if (call == std::string::npos) return false;
  std::size_t space = line.find(' ');
  time = std::stod(line.substr(space + 1, call - space - 1));
  bytes.clear();
  for (std::size_t i = call + 11; i + 3 < line.size() && line[i] == '\\'; i += 4) {
    bytes += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kez_frame_bytes STRACE-LOG\n");
    return 2;
  }
  std::ifstream log(argv[1]);
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);
  std::vector<Cell> shown = screenOf(vt);
  ModelEncoder model;
  long writes = 0, bytesWritten = 0, modelBytes = 0;
  std::size_t busiest = 0;
  std::deque<double> lastSecond;
  std::string line, bytes;
  double time = 0;
  while (std::getline(log, line)) {
    if (!parseWrite(line, time, bytes) || bytes.empty()) continue;
    ++writes;
    bytesWritten += static_cast<long>(bytes.size());
    vterm_input_write(vt, bytes.data(), bytes.size());
    std::vector<Cell> next = screenOf(vt);
    modelBytes += model.cost(shown, next);
    shown = std::move(next);
    lastSecond.push_back(time);
    while (lastSecond.front() <= time - 1.0) lastSecond.pop_front();
    busiest = std::max(busiest, lastSecond.size());
  }
  vterm_free(vt);
  std::printf("%ld writes, %ld bytes; at most %zu writes in one second; "
              "a state-keeping encoder would need %ld bytes for the same frames\n",
              writes, bytesWritten, busiest, modelBytes);
  return 0;
}
