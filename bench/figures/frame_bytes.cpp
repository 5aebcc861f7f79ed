// Reads the game's writes to the terminal, as strace logged them (strace
// -y -ttt -xx -s 1000000 -e trace=write), replays them into an emulated
// terminal of 80 x 25 (libvterm) and prints, on one line:
//   - the writes and the bytes written (a refresh is one write or, for a
//     writer whose buffer it overflows, several);
//   - the most writes within any one second;
//   - the bytes a model state-keeping encoder would need for the same
//     frames, each write's screen reached from the one before, and how
//     many times that the writes took.
// The model is written apart from the game's own encoder, from the
// terminal type's terminfo entry (TERM, xterm-256color by default). It
// keeps the cursor and the colours and attributes set; goes through each
// frame's rows top to bottom and their changed cells left to right; sends
// a run of one character as the character repeated (rep, which takes a
// character of one byte) where that is shorter, and a run of blanks to the
// end of the row as an erase (el);
// sets colours and attributes in one combined sequence, and for a blank
// only its background; and moves the cursor the cheapest way there is
// among cup, home, hpa, vpa, the relative moves (one cell or so many),
// cr and line feeds, and writing again the cells on the way that are
// right already.
//
//   kez_frame_bytes STRACE-LOG [TERM]
#include <vterm.h>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>
#undef columns
#undef lines

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int rows = 25;
constexpr int columns = 80;
constexpr long none = 1L << 40;  // the cost of a way the terminal lacks

struct Look {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Look&) const = default;
};

struct Cell {
  char32_t character = U' ';
  Look look;
};

bool blank(const Cell& c) { return c.character == U' ' && !c.look.reverse; }

// The two cells look alike: a blank shows its background alone.
bool alike(const Cell& a, const Cell& b) {
  if (a.character != b.character || a.look.background != b.look.background ||
      a.look.reverse != b.look.reverse) {
    return false;
  }
  return blank(a) || a.look == b.look;
}

int utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

int colourOf(const VTermColor& c, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  return 256 + (c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue);
}

std::vector<Cell> screenOf(VTerm* vt) {
  std::vector<Cell> cells(rows * columns);
  VTermScreen* screen = vterm_obtain_screen(vt);
  for (int i = 0; i < rows * columns; ++i) {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen, VTermPos{i / columns, i % columns}, &c);
    Cell& cell = cells[static_cast<std::size_t>(i)];
    cell.character = c.chars[0] == 0 ? U' ' : c.chars[0];
    cell.look = {colourOf(c.fg, true), colourOf(c.bg, false), c.attrs.bold != 0, c.attrs.blink != 0,
                 c.attrs.reverse != 0};
  }
  return cells;
}

// What the terminal's codes cost, from its terminfo entry.
class Codes {
 public:
  explicit Codes(const char* type) {
    int status = 0;
    ready_ = setupterm(type, 1, &status) == OK;
  }
  bool ready() const { return ready_; }
  // The length of a capability filled with its parameters; none without it.
  long length(const char* name, int first = 0, int second = 0) const {
    std::string code = filled(name, first, second);
    return code.empty() ? none : static_cast<long>(code.size());
  }
  bool has(const char* name) const { return !text(name).empty(); }
  bool flag(const char* name) const { return tigetflag(name) > 0; }
  // The numbers of an SGR capability ("38;5;231" of setaf 231).
  std::string sgrNumbers(const char* name, int parameter = 0) const {
    std::string code = filled(name, parameter, 0);
    if (code.size() < 3 || code.compare(0, 2, "\x1b[") != 0 || code.back() != 'm') return "";
    return code.substr(2, code.size() - 3);
  }

 private:
  static std::string text(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
    return value;
  }
  static std::string filled(const char* name, int first, int second) {
    std::string code = text(name);
    if (code.empty()) return "";
    char* result = tiparm(code.c_str(), first, second);
    return result == nullptr ? "" : result;
  }
  bool ready_ = false;
};

// The model encoder: what it sends to take the terminal from one screen
// to the next.
class Model {
 public:
  explicit Model(const Codes& codes)
      : codes_(codes),
        backColourErase_(codes.flag("bce")),
        lineFeedDown_(codes.has("cud1") && std::strcmp(tigetstr("cud1"), "\n") == 0) {}

  long frame(const std::vector<Cell>& shown, const std::vector<Cell>& next) {
    long bytes = 0;
    for (int r = 0; r < rows; ++r) {
      const Cell* want = &next[static_cast<std::size_t>(r * columns)];
      const Cell* had = &shown[static_cast<std::size_t>(r * columns)];
      for (int c = 0; c < columns;) {
        if (alike(want[c], had[c])) {
          ++c;
          continue;
        }
        c = run(r, c, want, had, bytes);
      }
    }
    return bytes;
  }

 private:
  // One run of cells alike from column c; returns the column after it.
  int run(int r, int c, const Cell* want, const Cell* had, long& bytes) {
    int end = c + 1;
    while (end < columns && sameRun(want[c], want[end])) ++end;
    bool toRowEnd = end == columns;
    while (end - 1 > c && alike(want[end - 1], had[end - 1])) --end;
    int count = end - c;
    bytes += move(r, c, want);
    bytes += setLook(want[c]);
    long glyph = utf8Length(want[c].character);
    long written = count * glyph;
    long repeated = count >= 2 && glyph == 1 && codes_.has("rep")
                        ? glyph + codes_.length("rep", 'x', count) - 1
                        : none;
    bool canErase = blank(want[c]) && (backColourErase_ || want[c].look.background < 0);
    long erased = toRowEnd && canErase ? codes_.length("el") : none;
    if (erased < std::min(written, repeated)) {
      bytes += erased;
      return columns;
    }
    bytes += std::min(written, repeated);
    column_ = c + count;
    if (column_ >= columns) row_ = column_ = -1;
    return end;
  }

  static bool sameRun(const Cell& first, const Cell& cell) {
    if (blank(first)) return blank(cell) && cell.look.background == first.look.background;
    return cell.character == first.character && cell.look == first.look;
  }

  // The combined sequence that sets what the cell needs.
  long setLook(const Cell& cell) {
    Look to = cell.look;
    if (blank(cell)) {
      to = lookKnown_ ? look_ : Look{};
      to.background = cell.look.background;
      to.reverse = false;
    }
    bool reset = !lookKnown_ || (look_.bold && !to.bold) || (look_.blink && !to.blink) ||
                 (look_.reverse && !to.reverse) || (look_.foreground >= 0 && to.foreground < 0) ||
                 (look_.background >= 0 && to.background < 0);
    Look from = reset ? Look{} : look_;
    if (reset && blank(cell)) {
      to = Look{};
      to.background = cell.look.background;
    }
    std::string numbers = reset ? "0" : "";
    auto add = [&numbers](const std::string& more) {
      if (more.empty()) return;
      if (!numbers.empty()) numbers += ';';
      numbers += more;
    };
    if (to.bold && !from.bold) add(codes_.sgrNumbers("bold"));
    if (to.blink && !from.blink) add(codes_.sgrNumbers("blink"));
    if (to.reverse && !from.reverse) add(codes_.sgrNumbers("rev"));
    if (to.foreground != from.foreground) add(codes_.sgrNumbers("setaf", to.foreground));
    if (to.background != from.background) add(codes_.sgrNumbers("setab", to.background));
    look_ = to;
    lookKnown_ = true;
    return numbers.empty() ? 0 : 3 + static_cast<long>(numbers.size());
  }

  // The cheapest way to a cell of the row whose cells are `want`, and the
  // cursor taken there.
  long move(int r, int c, const Cell* want) {
    long best = codes_.length("cup", r, c);
    if (r == 0 && c == 0) best = std::min(best, codes_.length("home"));
    if (row_ == r && column_ == c) best = 0;
    if (row_ >= 0 && best > 0) {
      best = std::min(best, vertical(row_, r, false) + horizontal(column_, c, want));
      if (codes_.has("cr")) {
        best =
            std::min(best, codes_.length("cr") + vertical(row_, r, true) + horizontal(0, c, want));
      }
    }
    row_ = r;
    column_ = c;
    return best;
  }

  long vertical(int from, int to, bool afterReturn) const {
    int n = to - from;
    if (n == 0) return 0;
    long best = codes_.length("vpa", to);
    if (n > 0) {
      best = std::min(best, codes_.length("cud", n));
      if (!lineFeedDown_ || afterReturn) best = std::min(best, n * codes_.length("cud1"));
    } else {
      best = std::min({best, codes_.length("cuu", -n), -n * codes_.length("cuu1")});
    }
    return best;
  }

  long horizontal(int from, int to, const Cell* want) const {
    int n = to - from;
    if (n == 0) return 0;
    long best = codes_.length("hpa", to);
    if (n > 0) {
      best = std::min(
          {best, codes_.length("cuf", n), n * codes_.length("cuf1"), rewrite(from, to, want)});
    } else {
      best = std::min({best, codes_.length("cub", -n), -n * codes_.length("cub1")});
    }
    return best;
  }

  // Writing again the cells on the way, right already, in the look set.
  long rewrite(int from, int to, const Cell* want) const {
    if (!lookKnown_) return none;
    long bytes = 0;
    for (int c = from; c < to; ++c) {
      const Cell& cell = want[c];
      bool fits = blank(cell) ? look_.background == cell.look.background && !look_.reverse
                              : look_ == cell.look;
      if (!fits) return none;
      bytes += utf8Length(cell.character);
    }
    return bytes;
  }

  const Codes& codes_;
  bool backColourErase_;
  bool lineFeedDown_;
  Look look_;
  bool lookKnown_ = false;
  int row_ = -1;
  int column_ = -1;
};

// Text as strace -xx writes it (every byte as \xHH), up to its end or a '>'.
std::string unescaped(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size() && text[i] != '>';) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      plain += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 4;
    } else {
      plain += text[i++];
    }
  }
  return plain;
}

// The bytes of one strace line's write to the terminal, and its time: to
// descriptor 1, or to one that strace -y names a terminal device (the game
// may open the terminal again to write to it).
bool parseWrite(const std::string& line, double& time, std::string& bytes) {
  std::size_t call = line.find(" write(");
  if (call == std::string::npos) return false;
  std::size_t open = call + 7;
  std::size_t quote = line.find(", \"", open);
  if (quote == std::string::npos) return false;
  std::string descriptor = line.substr(open, quote - open);
  std::size_t named = descriptor.find('<');
  std::string path = named == std::string::npos ? "" : unescaped(descriptor.substr(named + 1));
  bool terminal = descriptor.substr(0, named) == "1" || path.rfind("/dev/pts/", 0) == 0 ||
                  path.rfind("/dev/tty", 0) == 0;
  if (!terminal) return false;
  std::size_t space = line.find(' ');
  time = std::stod(line.substr(space + 1, call - space - 1));
  bytes.clear();
  for (std::size_t i = quote + 3; i + 3 < line.size() && line[i] == '\\'; i += 4) {
    bytes += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: kez_frame_bytes STRACE-LOG [TERM]\n");
    return 2;
  }
  const char* type = argc == 3 ? argv[2] : "xterm-256color";
  Codes codes(type);
  if (!codes.ready()) {
    std::fprintf(stderr, "kez_frame_bytes: no terminfo entry for %s\n", type);
    return 2;
  }
  std::ifstream log(argv[1]);
  VTerm* vt = vterm_new(rows, columns);
  vterm_set_utf8(vt, 1);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);
  std::vector<Cell> shown = screenOf(vt);
  Model model(codes);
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
    modelBytes += model.frame(shown, next);
    shown = std::move(next);
    lastSecond.push_back(time);
    while (lastSecond.front() <= time - 1.0) lastSecond.pop_front();
    busiest = std::max(busiest, lastSecond.size());
  }
  vterm_free(vt);
  std::printf(
      "%ld writes, %ld bytes; at most %zu writes in one second; "
      "the model state-keeping encoder would need %ld bytes for the same frames: "
      "the writes took %.3f times that\n",
      writes, bytesWritten, busiest, modelBytes,
      modelBytes > 0 ? static_cast<double>(bytesWritten) / static_cast<double>(modelBytes) : 0.0);
  return 0;
}
