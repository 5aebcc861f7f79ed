#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <functional>

#include "driver/headless_game.h"
#include "screen/console.h"
#include "support/screen_text.h"

namespace kez {
namespace {

// Polls the keyboard as a prompt does, until a key comes.
std::string waitForKey(GameState& g) {
  for (;;) {
    std::string key = readKey(g);
    if (!key.empty()) return key;
  }
}

TEST(HeadlessPlatform, UntimedKeysArriveWhenTheGameWaitsAndNotBefore) {
  driver::HeadlessGame game;
  game.platform.typeKeys("ab");
  // A flush of 50 reads, as the options screen makes, finds nothing: the
  // player has not typed yet.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(readKey(game.g), "");
  EXPECT_EQ(waitForKey(game.g), "a");
  EXPECT_EQ(waitForKey(game.g), "b");
}

TEST(HeadlessPlatform, APauseRunsItsFullLengthInVirtualTime) {
  driver::HeadlessGame game;
  pause(game.g, 9);
  EXPECT_EQ(game.platform.nowMilliseconds, 9000);
  game.platform.typeKey("x");  // typed in answer to the next prompt
  pause(game.g, 2);
  EXPECT_EQ(game.platform.nowMilliseconds, 11000);
  EXPECT_EQ(waitForKey(game.g), "x");
}

TEST(HeadlessPlatform, AKeyPressedDuringAPauseEndsItAndStaysForTheNextRead) {
  driver::HeadlessGame game;
  game.platform.typeKeyAt(1500, "k");
  pause(game.g, 3);
  EXPECT_EQ(game.platform.nowMilliseconds, 1500);
  EXPECT_EQ(readKey(game.g), "k");
}

TEST(HeadlessPlatform, AKeyAlreadyWaitingDoesNotEndAPause) {
  driver::HeadlessGame game;
  game.platform.typeKeyAt(0, "w");
  pause(game.g, 3);
  EXPECT_EQ(game.platform.nowMilliseconds, 3000);
  pause(game.g, 2);
  EXPECT_EQ(game.platform.nowMilliseconds, 5000);
  EXPECT_EQ(readKey(game.g), "w");
}

TEST(HeadlessPlatform, APauseOfZeroLastsUntilAKeyIsPressed) {
  driver::HeadlessGame game;
  game.platform.typeKeyAt(60000, "t");
  pause(game.g, 0);
  EXPECT_EQ(game.platform.nowMilliseconds, 60000);
  // An untimed key is pressed by the waiting player; it ends the pause and
  // stays, and a second pause of 0 needs a second key.
  game.platform.typeKeys("12");
  pause(game.g, 0);
  pause(game.g, 0);
  EXPECT_EQ(readKey(game.g), "t");
  EXPECT_EQ(readKey(game.g), "1");
  EXPECT_EQ(readKey(game.g), "2");
}

TEST(HeadlessPlatform, ARunWithNoInputLeftEndsAndSaysWhatTheGameWaitedFor) {
  driver::HeadlessGame game;
  writeAt(game.g, 1, 1, "Type your name");
  HeadlessOutcome run = runHeadless(game.platform, [&] {
    waitForKey(game.g);
    ADD_FAILURE() << "the run did not end";
  });
  EXPECT_EQ(run.end, HeadlessEnd::scriptRanOut);
  EXPECT_NE(run.why.find("waited for a key"), std::string::npos) << run.why;
  EXPECT_NE(run.why.find("Type your name"), std::string::npos) << run.why;
}

// Each way a run ends, reached by a small script, and the one answer a run
// gives for it.
TEST(HeadlessPlatform, EveryEndOfARunSaysWhyItEnded) {
  struct Case {
    const char* what;
    std::function<void(driver::HeadlessGame&)> script;
    HeadlessEnd end;
    const char* said;
  };
  const Case cases[] = {
      {"the routine returns",
       [](driver::HeadlessGame& game) {
         game.platform.typeKeys("a");
         waitForKey(game.g);
       },
       HeadlessEnd::returned, ""},
      {"a key wait with no key left", [](driver::HeadlessGame& game) { waitForKey(game.g); },
       HeadlessEnd::scriptRanOut, "waited for a key"},
      {"a pause of 0 seconds with no key left",
       [](driver::HeadlessGame& game) { pause(game.g, 0); }, HeadlessEnd::scriptRanOut,
       "a pause of 0 seconds waited for a key"},
      {"a key wait with a click next",
       [](driver::HeadlessGame& game) {
         game.platform.click(1, 1);
         waitForKey(game.g);
       },
       HeadlessEnd::scriptMismatch, "the next scripted event is a pointer event"},
      {"spinner steps past the time limit",
       [](driver::HeadlessGame& game) {
         game.platform.maxVirtualMilliseconds = 10000;
         for (;;) sleepMilliseconds(game.g, 2);
       },
       HeadlessEnd::pastTimeLimit, "past its limit of virtual time"},
  };
  for (const Case& c : cases) {
    driver::HeadlessGame game;
    HeadlessOutcome run = runHeadless(game.platform, [&] { c.script(game); });
    EXPECT_EQ(run.end, c.end) << c.what << ": " << run.why;
    EXPECT_NE(run.why.find(c.said), std::string::npos) << c.what << ": " << run.why;
  }
}

TEST(HeadlessPlatform, TheIdleHandlerAnswersWhenTheGameWaits) {
  driver::HeadlessGame game;
  int asked = 0;
  game.platform.setIdleHandler([&](HeadlessPlatform& p) {
    ++asked;
    if (asked <= 2) p.typeKey(std::to_string(asked));
  });
  EXPECT_EQ(waitForKey(game.g), "1");
  EXPECT_EQ(waitForKey(game.g), "2");
  EXPECT_EQ(runHeadless(game.platform, [&] { waitForKey(game.g); }).end, HeadlessEnd::scriptRanOut);
  EXPECT_EQ(asked, 3);
}

TEST(HeadlessPlatform, SpinnerPollsWithTimePassingDoNotTakeUntimedInput) {
  driver::HeadlessGame game;
  game.platform.typeKeys("z");
  for (int step = 0; step < 1000; ++step) {
    EXPECT_EQ(readKey(game.g), "");
    sleepMilliseconds(game.g, 2);
  }
  EXPECT_EQ(game.platform.nowMilliseconds, 2000);
  EXPECT_EQ(waitForKey(game.g), "z");
}

TEST(HeadlessPlatform, PointerEventsArriveOneAReading) {
  driver::HeadlessGame game;
  game.platform.click(14, 6, leftButtonBit);
  PointerReading first{}, second{};
  do first = game.platform.readPointer();
  while (first.buttons == 0);
  EXPECT_EQ(first.row, 14);
  EXPECT_EQ(first.column, 6);
  EXPECT_EQ(first.buttons, leftButtonBit);
  while (game.platform.scriptedEventsLeft() > 0) second = game.platform.readPointer();
  EXPECT_EQ(second.buttons, 0);
}

TEST(HeadlessPlatform, ClockAndBeeps) {
  driver::HeadlessGame game;
  game.platform.startSecondsSinceMidnight = 3600;
  pause(game.g, 5);
  EXPECT_EQ(game.platform.secondsSinceMidnight(), 3605);
  beep(game.g);
  beep(game.g);
  EXPECT_EQ(game.platform.beeps, 2);
}

// The cells kept as presented are the console's at the last present, and
// none of what the game wrote after it, whichever rows the writes, a clear
// or a restore touched.
TEST(HeadlessPlatform, PresentedIsTheScreenAsLastPresented) {
  driver::HeadlessGame game;
  GameState& g = game.g;
  ScreenSnapshot blank = g.console.cells;
  const std::function<void()> changes[] = {
      [&] { writeAt(g, 1, 1, "first row"); },
      [&] { writeAt(g, 25, 70, "last row"); },
      [&] { writeAt(g, 3, 75, "past the right edge"); },
      [&] {
        writeAt(g, 20, 44, "[|]");
        writeAt(g, 3, 1, "two rows");
      },
      [&] {
        setColor(g, palette::yellow, palette::red);
        clearScreen(g);
      },
      [&] { writeAt(g, 0, 1, "above the screen"); },
      [&] { restoreScreen(g, blank); },
      [&] { writeAt(g, 25, 1, "row 25 again"); },
  };
  ScreenSnapshot shown = game.platform.presented;
  for (const auto& change : changes) {
    change();
    EXPECT_TRUE(test::sameScreen(shown, game.platform.presented)) << "seen before it was presented";
    readKey(g);
    shown = g.console.cells;
    EXPECT_TRUE(test::sameScreen(shown, game.platform.presented));
  }
}

// A present that no note of changed rows came before takes every cell.
TEST(HeadlessPlatform, APresentOfItsOwnTakesTheWholeScreen) {
  driver::HeadlessGame game;
  readKey(game.g);
  writeAt(game.g, 5, 5, "noted");
  readKey(game.g);
  ScreenSnapshot other = test::screenFromText({"another screen"}, 0x4E);
  game.platform.present(other);
  EXPECT_TRUE(test::sameScreen(other, game.platform.presented));
}

TEST(ExtendedKey, IsNulThenScanCode) {
  std::string f1 = extendedKey(59);
  ASSERT_EQ(f1.size(), 2u);
  EXPECT_EQ(f1[0], '\0');
  EXPECT_EQ(f1[1], 59);
}

}  // namespace
}  // namespace kez
