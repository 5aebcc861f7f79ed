/*
 * Replays scripted keys and clicks against the fake prompt and compares the screen at each wait,
 * byte for byte, with one built from the screen that lay underneath. answerWaits runs the call
 * under test and records a snapshot per wait in run.screens, while endedWaiting stays false when
 * the call returned by itself. Two tests call showBossScreen directly; the last reaches it through
 * waitForKeyOrClick, which must go on waiting once the prompt is closed.
 */
#include "screen/boss_screen.h"

#include <gtest/gtest.h>

#include "mouse/mouse.h"
#include "screen/console.h"
#include "support/overlay_run.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using test::answerWaits;
using test::clickAnswer;
using test::keyAnswer;
using test::sameScreen;

// The fake prompt over whatever screen was shown: rows 1 to 24 black, the
// prompt and its blinking cursor mark, row 25 as it was.
ScreenSnapshot bossScreenOver(const ScreenSnapshot& under) {
  ScreenSnapshot expected = test::screenFromText({"A:\\>_"}, 0x07);
  // 0x87 is 0x07 with the blink bit 0x80 set, on column 5 alone, where the underscore stands.
  test::paint(expected, 1, 5, 5, 0x87);
  // A cell takes two bytes, character then attribute, so row 25 starts at byte 24 * 80 * 2 = 3840
  // and the loop copies the last 160 of 4000.
  for (std::size_t i = 24 * 80 * 2; i < expected.size(); ++i) expected[i] = under[i];
  return expected;
}

TEST(ShowBossScreen, HidesTheScreenUntilAKeyAndGivesItBack) {
  driver::HeadlessGame game;
  test::drawSampleTable(game.g);
  ScreenSnapshot table = game.g.console.cells;
  test::WaitRun run = answerWaits(game, {keyAnswer("q")}, [&] {
    showBossScreen(game.g, normalForeground, normalBackground, game.g.bossSnapshot);
  });
  EXPECT_FALSE(run.endedWaiting);
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_TRUE(sameScreen(bossScreenOver(table), run.screens[0]));
  EXPECT_TRUE(sameScreen(table, game.g.console.cells));
  EXPECT_EQ(game.g.console.foreground, 15);
  EXPECT_EQ(game.g.console.background, 1);
  EXPECT_TRUE(game.platform.scriptEmpty());  // the key is used up
}

TEST(ShowBossScreen, AClickEndsItAndThePointerStaysHidden) {
  driver::HeadlessGame game;
  game.platform.pointerDriverPresent = true;
  detectMouse(game.g);
  test::drawSampleTable(game.g);
  // The pointer has to be visible before the run, or the final check that it is hidden would prove
  // nothing.
  showPointer(game.g);
  ScreenSnapshot table = game.g.console.cells;
  test::WaitRun run = answerWaits(game, {clickAnswer(10, 10, 2)}, [&] {
    showBossScreen(game.g, normalForeground, normalBackground, game.g.bossSnapshot);
  });
  EXPECT_FALSE(run.endedWaiting);
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_TRUE(sameScreen(bossScreenOver(table), run.screens[0]));
  EXPECT_TRUE(sameScreen(table, game.g.console.cells));
  EXPECT_FALSE(game.platform.pointerIsShown);
}

TEST(WaitForKeyOrClick, XOpensTheBossScreenAndTheWaitGoesOn) {
  struct Case {
    const char* what;
    std::vector<test::Answer> answers;
    // The case x, k, click waits three times: on the table, on the prompt opened by x, and on the
    // table again after k.
    std::vector<bool> bossShownAt;  // per wait
    // A click leaves "|" in lastKey. A key keeps its case, and the one that closed the boss screen
    // does not count.
    std::string lastKey;
  };
  // clang-format off
  const Case cases[] = {
      // what, the answers; whether the boss screen shows at each wait, the key that ends it
      {"a plain key ends it",             {keyAnswer("a")},
       {false},                           "a"},
      {"a function key ends it",          {keyAnswer(extendedKey(59))},
       {false},                           extendedKey(59)},
      {"a click ends it",                 {clickAnswer(5, 5)},
       {false},                           "|"},
      {"x, a key to close, then a click", {keyAnswer("x"), keyAnswer("k"), clickAnswer(3, 3, 2)},
       {false, true, false},              "|"},
      {"X, a click to close, then a key", {keyAnswer("X"), clickAnswer(3, 3), keyAnswer("Y")},
       {false, true, false},              "Y"},
      {"x twice",                         {keyAnswer("x"), keyAnswer("x"), keyAnswer("x"), keyAnswer("x"), keyAnswer("n")},
       {false, true, false, true, false}, "n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    driver::HeadlessGame game;
    game.platform.pointerDriverPresent = true;
    detectMouse(game.g);
    test::drawSampleTable(game.g);
    ScreenSnapshot before = game.g.console.cells;
    test::WaitRun run =
        answerWaits(game, c.answers, [&] { waitForKeyOrClick(game.g, game.g.bossSnapshot); });
    EXPECT_FALSE(run.endedWaiting) << c.what;
    // This has to be an ASSERT, because the loop below indexes both vectors with the same i.
    ASSERT_EQ(run.screens.size(), c.bossShownAt.size()) << c.what;
    for (std::size_t i = 0; i < run.screens.size(); ++i) {
      // One branch is a temporary, so the conditional yields a temporary either way, and the const
      // reference keeps it alive for the loop body.
      const ScreenSnapshot& expected = c.bossShownAt[i] ? bossScreenOver(before) : before;
      EXPECT_TRUE(sameScreen(expected, run.screens[i])) << c.what << ", wait " << i;
    }
    EXPECT_TRUE(sameScreen(before, game.g.console.cells)) << c.what;
    EXPECT_EQ(game.g.lastKey, c.lastKey) << c.what;
  }
}

}  // namespace
}  // namespace kez
