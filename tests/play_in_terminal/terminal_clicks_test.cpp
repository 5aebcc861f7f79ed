// The terminal's mouse reports as the game's mouse services read them: the
// bytes a terminal sends, through the terminal's decoder and pointer
// tracking, into readMouse and its click latch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game_state.h"
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/mouse_reports.h"

namespace kez {
namespace {

// A platform whose pointer is fed with terminal bytes, as the terminal
// platform feeds it; the rest of the seam does nothing.
class TerminalBytesPointer : public Platform {
 public:
  void arrive(std::string_view bytes) {
    for (const InputEvent& e : decodeInput(decoder_, bytes, 0)) {
      if (e.isMouse) applyMouseReport(pointer_, lastReport_, e.mouse, 0, 0);
    }
  }

  void present(const ScreenSnapshot&) override {}
  std::string readKey() override { return ""; }
  void pause(int) override {}
  void sleepMilliseconds(int) override {}
  void beep() override {}
  int secondsSinceMidnight() override { return 0; }
  bool pointerPresent() override { return true; }
  std::string pointerVersion() override { return "SGR"; }
  PointerReading readPointer() override { return nextPointerReading(pointer_); }
  void setPointerShown(bool) override {}
  void movePointer(int row, int column) override { placePointer(pointer_, row, column); }
  void resetPointer() override { resetPointerState(pointer_); }

 private:
  InputDecoder decoder_;
  PointerState pointer_;
  ReportedCell lastReport_;
};

// SGR reports, column before row: a press, a release, a motion.
std::string press(int button, int row, int column) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
         std::to_string(row) + "M";
}
std::string release(int button, int row, int column) {
  std::string bytes = press(button, row, column);
  bytes.back() = 'm';
  return bytes;
}
std::string motion(int code, int row, int column) { return press(code, row, column); }

constexpr int left = 0, middle = 1, right = 2;
constexpr int motionLeft = 32, motionRight = 34, motionNone = 35;

struct Click {
  int button, row, column;
  bool operator==(const Click&) const = default;
};

void PrintTo(const Click& c, std::ostream* os) {
  *os << "button " << c.button << " at " << c.row << "," << c.column;
}

// Each piece of bytes arrives whole, and then the game reads the pointer a
// few times, as its input loop does; returns the clicks it was given.
std::vector<Click> clicksOf(const std::vector<std::string>& pieces) {
  TerminalBytesPointer terminal;
  auto g = std::make_unique<GameState>();
  g->platform = &terminal;
  detectMouse(*g);
  std::vector<Click> clicks;
  for (const std::string& bytes : pieces) {
    terminal.arrive(bytes);
    for (int read = 0; read < 4; ++read) {
      readMouse(*g);
      if (g->mouseButton != 0) clicks.push_back({g->mouseButton, g->mouseRow, g->mouseColumn});
    }
  }
  return clicks;
}

// The bytes of each piece arrive whole and the game reads the pointer a
// few times; a piece "park" is the game hiding its pointer, which parks it
// at row 21, column 40 (the terminal cannot move the mouse with it).
std::vector<Click> clicksAfterParking(const std::vector<std::string>& pieces) {
  TerminalBytesPointer terminal;
  auto g = std::make_unique<GameState>();
  g->platform = &terminal;
  detectMouse(*g);
  std::vector<Click> clicks;
  for (const std::string& bytes : pieces) {
    if (bytes == "park") {
      showPointer(*g);
      hidePointer(*g);
      continue;
    }
    terminal.arrive(bytes);
    for (int read = 0; read < 4; ++read) {
      readMouse(*g);
      if (g->mouseButton != 0) clicks.push_back({g->mouseButton, g->mouseRow, g->mouseColumn});
    }
  }
  return clicks;
}

struct ClickCase {
  const char* name;
  std::vector<std::string> pieces;  // bytes arriving together, read after each
  std::vector<Click> clicks;
};

TEST(TerminalClicks, LeftAndRightTogetherAreOneClickOfBothWhicheverGoesUpFirst) {
  const ClickCase cases[] = {
      {"right let go first, one read",
       {press(left, 16, 11) + press(right, 16, 11) + release(right, 16, 11) +
        release(left, 16, 11)},
       {{3, 16, 11}}},
      {"left let go first, one read",
       {press(left, 16, 11) + press(right, 16, 11) + release(left, 16, 11) +
        release(right, 16, 11)},
       {{3, 16, 11}}},
      {"right pressed first, left let go first, one read",
       {press(right, 20, 47) + press(left, 20, 47) + release(left, 20, 47) +
        release(right, 20, 47)},
       {{3, 20, 47}}},
      {"right let go first, each report read on its own",
       {press(left, 16, 11), press(right, 16, 11), release(right, 16, 11), release(left, 16, 11)},
       {{3, 16, 11}}},
      {"left let go first, each report read on its own",
       {press(left, 16, 11), press(right, 16, 11), release(left, 16, 11), release(right, 16, 11)},
       {{3, 16, 11}}},
      {"both down in one read, the releases in another",
       {press(left, 22, 60) + press(right, 22, 60), release(left, 22, 60) + release(right, 22, 60)},
       {{3, 22, 60}}},
      {"motion between every report, the last release at the cell of the click",
       {press(left, 16, 11), motion(motionLeft, 16, 12), press(right, 16, 12),
        motion(motionLeft, 17, 12), release(right, 17, 12), motion(motionLeft, 17, 13),
        release(left, 17, 13), motion(motionNone, 18, 14)},
       {{3, 17, 13}}},
      {"motion between, all in one read",
       {press(right, 16, 11) + motion(motionRight, 16, 12) + press(left, 16, 12) +
        release(right, 16, 12) + motion(motionLeft, 16, 13) + release(left, 16, 13)},
       {{3, 16, 13}}},
  };
  for (const ClickCase& c : cases) EXPECT_EQ(clicksOf(c.pieces), c.clicks) << c.name;
}

TEST(TerminalClicks, MiddleAndLoneButtonsAndRxvtUnicodesMotion) {
  const ClickCase cases[] = {
      {"a middle click", {press(middle, 5, 5) + release(middle, 5, 5)}, {{3, 5, 5}}},
      {"a middle click read report by report",
       {press(middle, 5, 5), release(middle, 5, 5)},
       {{3, 5, 5}}},
      {"a left click", {press(left, 16, 11), release(left, 16, 11)}, {{1, 16, 11}}},
      {"a right click", {press(right, 10, 60) + release(right, 10, 60)}, {{2, 10, 60}}},
      {"two clicks in one read: the latch holds the first",
       {press(left, 16, 11) + release(left, 16, 11) + press(right, 10, 60) +
        release(right, 10, 60)},
       {{1, 16, 11}}},
      // rxvt-unicode names the last button let go in motion with none held.
      {"rxvt-unicode: a left click after a right one",
       {press(right, 10, 60) + release(right, 10, 60), motion(motionRight, 11, 60),
        motion(motionRight, 16, 11), press(left, 16, 11), release(left, 16, 11),
        motion(motionLeft, 16, 12)},
       {{2, 10, 60}, {1, 16, 11}}},
      {"rxvt-unicode: clicks after a middle one",
       {press(middle, 5, 5), release(middle, 5, 5), motion(33, 6, 6), press(right, 6, 6),
        release(right, 6, 6), motion(motionRight, 7, 7), press(left, 7, 7), release(left, 7, 7)},
       {{3, 5, 5}, {2, 6, 6}, {1, 7, 7}}},
  };
  for (const ClickCase& c : cases) EXPECT_EQ(clicksOf(c.pieces), c.clicks) << c.name;
}

// A click after the game parked its pointer, as a terminal in each mouse
// mode reports it: 1000 presses and releases alone, 1002 motion too while
// a button is held, 1003 every motion. The click acts where the terminal
// says the mouse is; only a mouse that has not moved since the game parked
// the pointer (its reports name the cell of the report before, with no
// motion between) clicks at the parked pointer, as on the PC.
TEST(TerminalClicks, AfterTheGameParksItsPointerAClickActsWhereTheTerminalSaysTheMouseIs) {
  std::string click = press(left, 20, 47) + release(left, 20, 47);  // on Draw
  const ClickCase cases[] = {
      {"1000: the first report of all", {"park", click}, {{1, 20, 47}}},
      {"1000: at the cell of the report before",
       {click, "park", click},
       {{1, 20, 47}, {1, 21, 40}}},
      {"1000: at another cell",
       {click, "park", press(left, 20, 53) + release(left, 20, 53)},
       {{1, 20, 47}, {1, 20, 53}}},
      {"1000: pressed at the cell before, let go at another",
       {click, "park", press(left, 20, 47) + release(left, 20, 50)},
       {{1, 20, 47}, {1, 20, 50}}},
      {"1000: a right click at the cell before",
       {click, "park", press(right, 20, 47) + release(right, 20, 47)},
       {{1, 20, 47}, {2, 21, 40}}},
      {"1002: dragged from the cell before",
       {click, "park", press(left, 20, 47), motion(motionLeft, 20, 49), release(left, 20, 49)},
       {{1, 20, 47}, {1, 20, 49}}},
      {"1002: pressed at another cell",
       {click, "park", press(left, 20, 48) + release(left, 20, 48)},
       {{1, 20, 47}, {1, 20, 48}}},
      {"1003: moved within the cell before, then clicked",
       {motion(motionNone, 20, 47) + click, "park", motion(motionNone, 20, 47) + click},
       {{1, 20, 47}, {1, 20, 47}}},
      {"1003: clicked without moving",
       {motion(motionNone, 20, 47) + click, "park", click},
       {{1, 20, 47}, {1, 21, 40}}},
  };
  for (const ClickCase& c : cases) EXPECT_EQ(clicksAfterParking(c.pieces), c.clicks) << c.name;
}

}  // namespace
}  // namespace kez
