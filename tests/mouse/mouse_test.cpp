#include "mouse/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "driver/headless_game.h"

namespace kez {
namespace {

TEST(DetectMouse, FindsThePointerSourceAndItsVersion) {
  driver::HeadlessGame game;
  game.platform.pointerDriverPresent = true;
  game.platform.pointerDriverVersion = "6.26";
  detectMouse(game.g);
  EXPECT_EQ(game.g.mouseActive, yes);
  EXPECT_EQ(game.g.mouseDriverVersion, "6.26");
  EXPECT_FALSE(game.platform.pointerIsShown);
}

TEST(DetectMouse, WithoutAPointerTheOtherServicesDoNothing) {
  driver::HeadlessGame game;
  detectMouse(game.g);
  EXPECT_EQ(game.g.mouseActive, no);
  showPointer(game.g);
  EXPECT_FALSE(game.platform.pointerIsShown);
  game.platform.click(5, 5);
  readMouse(game.g);
  EXPECT_EQ(game.g.mouseButton, 0);
  resetMouse(game.g);
  EXPECT_EQ(game.platform.pointerResets, 0);
}

TEST(Pointer, ShowAndHideTrackTheShownFlagAndParkTheHiddenPointer) {
  driver::HeadlessGame game;
  game.platform.pointerDriverPresent = true;
  detectMouse(game.g);
  showPointer(game.g);
  EXPECT_TRUE(game.platform.pointerIsShown);
  EXPECT_EQ(game.g.pointerShown, yes);
  game.platform.pointer = {3, 7, 0};
  hidePointer(game.g);
  EXPECT_FALSE(game.platform.pointerIsShown);
  EXPECT_EQ(game.platform.pointer.row, 21);
  EXPECT_EQ(game.platform.pointer.column, 40);
  showPointer(game.g);
  resetMouse(game.g);
  EXPECT_EQ(game.g.pointerShown, no);
  EXPECT_FALSE(game.platform.pointerIsShown);
}

struct LatchCase {
  const char* name;
  std::vector<int> buttonsHeld;  // one reading per read
  std::vector<int> reported;     // mouseButton after each read
};

TEST(ReadMouse, ClickLatchReportsOnReleaseOnce) {
  const LatchCase cases[] = {
      {"left click", {1, 0, 0}, {0, 1, 0}},
      {"right click", {2, 0}, {0, 2}},
      {"middle click", {4, 0}, {0, 3}},
      {"left and right together", {1, 3, 0}, {0, 0, 3}},
      {"held over several reads", {1, 1, 1, 0}, {0, 0, 0, 1}},
      {"left and right, right let go first", {1, 3, 1, 0}, {0, 0, 0, 3}},
      {"left and right, left let go first", {2, 3, 2, 0}, {0, 0, 0, 3}},
      {"middle among others", {1, 5, 1, 0}, {0, 0, 0, 3}},
      {"two clicks", {1, 0, 2, 0}, {0, 1, 0, 2}},
      {"no buttons", {0, 0}, {0, 0}},
  };
  for (const LatchCase& c : cases) {
    driver::HeadlessGame game;
    game.platform.pointerDriverPresent = true;
    detectMouse(game.g);
    for (std::size_t i = 0; i < c.buttonsHeld.size(); ++i) {
      game.platform.pointer = {4, 9, c.buttonsHeld[i]};
      readMouse(game.g);
      EXPECT_EQ(game.g.mouseButton, c.reported[i]) << c.name << ", read " << i + 1;
      EXPECT_EQ(game.g.mouseRow, 4);
      EXPECT_EQ(game.g.mouseColumn, 9);
    }
  }
}

}  // namespace
}  // namespace kez
