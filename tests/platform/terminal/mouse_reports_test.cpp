#include "platform/terminal/mouse_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kez {
namespace {

MouseReport press(int row, int column, int button) { return {row, column, button, false, false}; }
MouseReport release(int row, int column, int button) { return {row, column, button, true, false}; }
MouseReport motion(int row, int column, int button = 3) {
  return {row, column, button, false, true};
}

// The buttons of each reading the game would take until the state settles.
std::vector<int> buttonsRead(PointerState& p, int reads) {
  std::vector<int> buttons;
  for (int i = 0; i < reads; ++i) buttons.push_back(nextPointerReading(p).buttons);
  return buttons;
}

struct TrackingCase {
  const char* name;
  std::vector<MouseReport> reports;  // all arriving before the game reads
  std::vector<int> read;             // buttons of the next readings
};

// Reports that all come between two readings: the readings show every
// button held meanwhile, then the release.
TEST(MouseReports, TheReadingsShowTheButtonsOfTheReportsBetweenThem) {
  const TrackingCase cases[] = {
      {"a click in one read", {press(5, 5, 0), release(5, 5, 0)}, {1, 0, 0}},
      {"a right click", {press(5, 5, 2), release(5, 5, 2)}, {2, 0}},
      {"left and right released in one report (X10)",
       {press(5, 5, 0), press(5, 5, 2), release(5, 5, 3)},
       {3, 0}},
      {"left and right released one by one",
       {press(5, 5, 0), press(5, 5, 2), release(5, 5, 2), release(5, 5, 0)},
       {3, 0}},
      {"moves while held are merged",
       {press(5, 5, 0), motion(6, 6, 0), motion(7, 7, 0), release(7, 7, 0)},
       {1, 0, 0}},
      {"motion with nothing held ends a lost release", {press(5, 5, 0), motion(6, 6)}, {1, 0}},
      {"a click and a right button held after it: the click, then the button",
       {press(5, 5, 0), release(5, 5, 0), press(5, 5, 2)},
       {1, 0, 2}},
  };
  for (const TrackingCase& c : cases) {
    PointerState p;
    ReportedCell last;
    for (const MouseReport& r : c.reports) applyMouseReport(p, last, r, 0, 0);
    EXPECT_EQ(buttonsRead(p, static_cast<int>(c.read.size())), c.read) << c.name;
  }
}

// The buttons of each reading after terminal bytes arrive at once.
std::vector<int> buttonsReadAfter(const std::string& bytes, int reads) {
  InputDecoder d;
  PointerState p;
  ReportedCell last;
  for (const InputEvent& e : decodeInput(d, bytes, 0)) {
    if (e.isMouse) applyMouseReport(p, last, e.mouse, 0, 0);
  }
  return buttonsRead(p, reads);
}

struct BytesCase {
  const char* name;
  const char* bytes;
  std::vector<int> read;
};

// rxvt-unicode's motion reports with no button held carry the last button
// pressed (32 after a left click, 33 after a middle one, 34 after a right
// one) where xterm sends 35: they must not count as a button held.
TEST(MouseReports, RxvtUnicodesMotionAfterAClickHoldsNoButton) {
  const BytesCase cases[] = {
      {"after a right click", "\x1b[<2;5;5M\x1b[<2;5;5m\x1b[<34;6;5M\x1b[<34;7;5M", {2, 0, 0}},
      {"after a middle click", "\x1b[<1;5;5M\x1b[<1;5;5m\x1b[<33;6;5M", {4, 0, 0}},
      {"after a left click", "\x1b[<0;5;5M\x1b[<0;5;5m\x1b[<32;6;5M", {1, 0, 0}},
      // Two clicks between two readings: the first alone is kept, and the
      // motion's button joins neither.
      {"a left click after a right one",
       "\x1b[<2;5;5M\x1b[<2;5;5m\x1b[<34;6;5M\x1b[<0;6;5M\x1b[<0;6;5m\x1b[<32;7;5M",
       {2, 0, 0, 0}},
      {"a right click after a left one",
       "\x1b[<0;5;5M\x1b[<0;5;5m\x1b[<32;6;5M\x1b[<2;6;5M\x1b[<2;6;5m\x1b[<34;7;5M",
       {1, 0, 0, 0}},
      {"xterm's motion with the left button held keeps it",
       "\x1b[<0;5;5M\x1b[<32;6;5M\x1b[<32;7;5M\x1b[<0;7;5m",
       {1, 0, 0}},
  };
  for (const BytesCase& c : cases) {
    EXPECT_EQ(buttonsReadAfter(c.bytes, static_cast<int>(c.read.size())), c.read) << c.name;
  }
}

TEST(MouseReports, ACellIsCountedFromTheScreensCornerAndHeldToTheScreen) {
  PointerState p;
  ReportedCell last;
  applyMouseReport(p, last, motion(4, 12), 2, 10);  // screen centred at row 3, column 11
  EXPECT_EQ(p.latest.row, 2);
  EXPECT_EQ(p.latest.column, 2);
  applyMouseReport(p, last, motion(1, 1), 2, 10);
  EXPECT_EQ(p.latest.row, 1);
  EXPECT_EQ(p.latest.column, 1);
  applyMouseReport(p, last, motion(40, 200), 2, 10);
  EXPECT_EQ(p.latest.row, 25);
  EXPECT_EQ(p.latest.column, 80);
  PointerReading r = nextPointerReading(p);
  EXPECT_EQ(r.row, 25);
  EXPECT_EQ(r.column, 80);
}

TEST(MouseReports, AClickIsReadAtTheCellOfItsRelease) {
  PointerState p;
  ReportedCell last;
  applyMouseReport(p, last, press(3, 4, 0), 0, 0);
  applyMouseReport(p, last, release(8, 9, 0), 0, 0);
  applyMouseReport(p, last, motion(12, 13), 0, 0);
  PointerReading down = nextPointerReading(p);
  PointerReading up = nextPointerReading(p);
  PointerReading after = nextPointerReading(p);
  EXPECT_EQ(down.buttons, leftButtonBit);
  EXPECT_EQ(up.buttons, 0);
  EXPECT_EQ(up.row, 8);
  EXPECT_EQ(up.column, 9);
  EXPECT_EQ(after.row, 12);
  EXPECT_EQ(after.column, 13);
}

TEST(MouseReports, ResetForgetsUnreadClicksAndPlacingMovesThePointer) {
  PointerState p;
  ReportedCell last;
  applyMouseReport(p, last, press(3, 4, 0), 0, 0);
  resetPointerState(p);
  placePointer(p, 21, 40);
  PointerReading r = nextPointerReading(p);
  EXPECT_EQ(r.buttons, 0);
  EXPECT_EQ(r.row, 21);
  EXPECT_EQ(r.column, 40);
}

TEST(MouseReports, AGameThatNeverReadsIsLeftOneClick) {
  PointerState p;
  ReportedCell last;
  for (int i = 0; i < 1000; ++i) {
    applyMouseReport(p, last, press(1, 1 + i % 80, 0), 0, 0);
    applyMouseReport(p, last, release(1, 1 + i % 80, 0), 0, 0);
  }
  EXPECT_EQ(buttonsRead(p, 4), (std::vector<int>{1, 0, 0, 0}));
}

}  // namespace
}  // namespace kez
