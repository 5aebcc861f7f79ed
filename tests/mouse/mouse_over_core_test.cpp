// The game's mouse services reading the platform core on a virtual clock:
// the clicks the latch sees, those a pause hides, and where a click acts
// after the game has parked its pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_state.h"
#include "mouse/mouse.h"
#include "platform/core/virtual_clock_platform.h"

namespace kez {
namespace {

using test::keysWaiting;
using test::screenWith;
using test::VirtualClockPlatform;

constexpr long long ms = 1000;  // microseconds

// The mouse services' reads of the core, as the game makes them.
struct MouseGame {
  VirtualClockPlatform p;
  GameState g;
  MouseGame() {
    g.platform = &p;
    detectMouse(g);
  }
  // The clicks `reads` quick reads find, as button and cell.
  std::vector<std::string> clicks(int reads) {
    std::vector<std::string> found;
    for (int read = 0; read < reads; ++read) {
      readMouse(g);
      if (g.mouseButton != 0) {
        found.push_back(std::to_string(g.mouseButton) + "@" + std::to_string(g.mouseRow) + "," +
                        std::to_string(g.mouseColumn));
      }
    }
    return found;
  }
};

using Clicks = std::vector<std::string>;

TEST(MouseOverCore, ClicksMadeWhileTheGameDoesNotReadTheMouseAreNotSeen) {
  MouseGame burst;
  for (int k = 0; k < 40; ++k) burst.p.clickAt(100 + 20 * k, 8, 33);
  burst.p.pause(1);
  EXPECT_EQ(burst.clicks(20), Clicks{}) << "40 clicks during a pause";

  MouseGame typed;  // keys typed during pauses end them and wait, 15 of them
  for (int k = 0; k < 40; ++k) typed.p.clickAt(100 + 20 * k, 8, 33);
  for (int k = 0; k < 20; ++k) typed.p.keyAt(105 + 20 * k, "d");
  for (int k = 0; k < 25; ++k) typed.p.pause(1);
  EXPECT_EQ(typed.clicks(20), Clicks{});
  EXPECT_EQ(keysWaiting(typed.p), std::string(15, 'd'));

  MouseGame held;  // pressed during a pause and let go after it: seen
  held.p.mouseAt(500, 8, 33, leftButtonBit);
  held.p.pause(1);
  held.p.mouseAt(1100, 8, 33, 0);
  held.p.sleepMilliseconds(200);
  EXPECT_EQ(held.clicks(2), Clicks{"1@8,33"});
}

TEST(MouseOverCore, TheLatchKeepsOneClickBetweenTwoReads) {
  struct Case {
    const char* what;
    int clicks;         // made between two reads of the mouse
    int sleepsBetween;  // the reads are a spinner's, this many 2 ms sleeps apart
    Clicks seen;
  };
  const Case cases[] = {
      {"a press and release that come together", 1, 0, {"1@20,47"}},
      {"a burst of 40", 40, 0, {"1@20,47"}},
      {"one in a spinner step's sleep", 1, 1, {"1@20,47"}},
      {"a burst over 50 sleeps with no read between", 40, 50, {"1@20,47"}},
  };
  for (const Case& c : cases) {
    MouseGame game;
    game.clicks(1);
    for (int k = 0; k < c.clicks; ++k) game.p.clickAt(1 + k * 2, 20, 47);
    for (int k = 0; k < c.sleepsBetween; ++k) game.p.sleepMilliseconds(2);
    game.p.now = std::max(game.p.now, 200 * ms);  // the game busy, reading nothing
    EXPECT_EQ(game.clicks(10), c.seen) << c.what;
  }
}

// The game reads the mouse and then the keys at each poll of a prompt; a
// click that comes while it looks at the keys is read at the next poll,
// without waiting for more input.
TEST(MouseOverCore, AClickThatComesWhileTheKeysAreReadIsNotLeftWaiting) {
  MouseGame game;
  game.p.mouseAt(1000, 10, 10, 0, true);  // motions, which the game waits through
  game.p.mouseAt(2000, 10, 11, 0, true);
  while (game.p.now < 1000 * ms) {  // so it counts as waiting at the end
    readMouse(game.g);
    game.p.readKey();
  }
  readMouse(game.g);                        // waits for the second motion
  game.p.clickAt(game.p.now / ms, 20, 47);  // comes just as the keys are looked at
  EXPECT_EQ(game.p.readKey(), "");
  EXPECT_EQ(game.clicks(2), Clicks{"1@20,47"});
}

// The game parks its hidden pointer on row 21, column 40; where the mouse
// cannot be moved with it, a click before the mouse moves acts there, and
// the first motion takes the pointer back to the mouse.
TEST(MouseOverCore, AClickBeforeTheMouseMovesActsAtThePointerTheGameMoved) {
  MouseGame game;
  game.p.present(screenWith("table"));
  game.p.mouseAt(0, 20, 47, 0, true);
  game.clicks(1);
  showPointer(game.g);
  hidePointer(game.g);  // parks it
  showPointer(game.g);
  game.p.sleepMilliseconds(50);
  EXPECT_EQ(game.p.frames.back().frame[cellIndex(21, 40) + 1], pointerAttribute(0x1F))
      << "the pointer is drawn where the game put it";
  game.p.clickAt(10, 20, 47);  // pressed and let go in place
  EXPECT_EQ(game.clicks(3), Clicks{"1@21,40"});
  game.p.mouseAt(20, 20, 48, 0, true);
  game.p.clickAt(30, 20, 48);
  EXPECT_EQ(game.clicks(3), Clicks{"1@20,48"});
  EXPECT_EQ(game.p.frames.back().frame[cellIndex(20, 48) + 1], pointerAttribute(0x1F))
      << "the pointer followed the mouse";
  EXPECT_EQ(game.p.frames.back().frame[cellIndex(21, 40) + 1], 0x1F);
}

// The mouse over a bar beside the screen: the game's pointer is not drawn
// there, a button pressed there clicks nothing, wherever it is let go, and
// one pressed on the screen and let go there clicks where the pointer was.
TEST(MouseOverCore, OverABarThePointerIsHiddenAndAClickThereIsNone) {
  MouseGame game;
  game.p.present(screenWith("table"));
  game.p.mouseAt(0, 10, 60, 0, true);
  game.clicks(1);
  showPointer(game.g);
  game.p.sleepMilliseconds(50);
  auto pointerAt = [&](int row, int column) {
    return game.p.frames.back().frame[cellIndex(row, column) + 1] == pointerAttribute(0x1F);
  };
  ASSERT_TRUE(pointerAt(10, 60));
  game.p.awayAt(100, 0);
  game.p.sleepMilliseconds(100);
  EXPECT_FALSE(pointerAt(10, 60)) << "over a bar the pointer is not drawn";
  EXPECT_EQ(game.p.frames.back().frame[cellIndex(10, 60) + 1], 0x1F);
  game.p.awayAt(200, leftButtonBit);
  game.p.awayAt(210, 0);
  game.p.sleepMilliseconds(100);  // to 250
  EXPECT_EQ(game.clicks(3), Clicks{}) << "a click on a bar";
  game.p.awayAt(300, rightButtonBit);
  game.p.mouseAt(310, 10, 61, rightButtonBit, true);
  game.p.mouseAt(320, 10, 61, 0);
  game.p.sleepMilliseconds(100);  // to 350
  EXPECT_EQ(game.clicks(3), Clicks{}) << "pressed on a bar, let go on the screen";
  EXPECT_TRUE(pointerAt(10, 61)) << "back on the screen, the pointer is drawn again";
  game.p.mouseAt(500, 10, 62, leftButtonBit, true);
  game.p.sleepMilliseconds(200);  // to 550
  game.clicks(1);                 // the game sees the button down
  game.p.awayAt(600, leftButtonBit);
  game.p.awayAt(610, 0);
  game.p.sleepMilliseconds(100);  // to 650
  EXPECT_EQ(game.clicks(3), Clicks{"1@10,62"}) << "pressed on the screen, let go on a bar";
}

}  // namespace
}  // namespace kez
