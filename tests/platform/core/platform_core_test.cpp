// The waits, the keys and the frames of the platform core, the same for the
// terminal, the window and the web page, on a virtual clock.
#include "platform/core/platform_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/pc_keys.h"
#include "platform/core/virtual_clock_platform.h"

namespace kez {
namespace {

using test::keysWaiting;
using test::screenWith;
using test::VirtualClockPlatform;

constexpr long long ms = 1000;  // microseconds

// Polls as the game's prompt does, the mouse and then the keyboard, until
// a key comes.
std::string promptUntilKey(VirtualClockPlatform& p) {
  for (;;) {
    p.readPointer();
    std::string key = p.readKey();
    if (!key.empty()) return key;
  }
}

TEST(PlatformCore, PausesAndSleepsKeepThePcsRules) {
  struct Case {
    const char* what;
    std::vector<std::pair<long long, std::string>> keys;  // at milliseconds; 0: waiting before
    bool pause;  // a pause of `length` seconds, or a sleep of `length` ms
    int length;
    long long holdAt = -1;  // the platform holds the game for 2 s from then
    long long endsAt;       // milliseconds
    std::string keysAfter;  // waiting to be read afterwards
  };
  const std::string fifteen = "abcdefghijklmno";
  std::vector<std::pair<long long, std::string>> full;
  for (char key : fifteen) full.push_back({0, std::string(1, key)});
  full.push_back({700, "p"});
  // clang-format off
  const Case cases[] = {
      // what                                               keys at ms               pause  len  held  ends   keys after
      {"a pause lasts its seconds",                         {},                      true,  3,   -1,   3000,  ""},
      {"a key pressed during it ends it and stays",         {{1500, "k"}},           true,  3,   -1,   1500,  "k"},
      {"a key already waiting does not end it",             {{0, "w"}},              true,  3,   -1,   3000,  "w"},
      {"nor do keys waiting end the next pause",            {{0, "w"}, {0, "x"}},    true,  2,   -1,   2000,  "wx"},
      {"a pause of 0 lasts until a key",                    {{60000, "t"}},          true,  0,   -1,   60000, "t"},
      {"a pause of 0 waits for a key pressed during it",    {{0, "1"}, {5000, "2"}}, true,  0,   -1,   5000,  "12"},
      {"a key refused by a full buffer still ends a pause", full,                    true,  3,   -1,   700,   fifteen},
      {"a sleep lasts its time whatever is pressed",        {{100, "k"}},            false, 500, -1,   500,   "k"},
      {"a sleep of nothing ends at once",                   {},                      false, 0,   -1,   0,     ""},
      {"time the platform held the game does not count",    {},                      true,  3,   1000, 5000,  ""},
      {"nor in a sleep",                                    {},                      false, 500, 100,  2500,  ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    VirtualClockPlatform p;
    for (const auto& [at, key] : c.keys) p.keyAt(at, key);
    if (c.holdAt >= 0) p.holdAt(c.holdAt, 2000);
    if (c.pause) {
      p.pause(c.length);
    } else {
      p.sleepMilliseconds(c.length);
    }
    EXPECT_EQ(p.now, c.endsAt * ms) << c.what;
    EXPECT_EQ(keysWaiting(p), c.keysAfter) << c.what;
  }
}

TEST(PlatformCore, APauseWaitsOnceForItsEndOrAKey) {
  VirtualClockPlatform p;
  p.keyAt(2500, "k");
  p.pause(9);
  ASSERT_EQ(p.now, 2500 * ms);
  EXPECT_EQ(p.wakeUpsWithoutInput(), 0) << "woken before the key came";
  VirtualClockPlatform quiet;
  quiet.pause(9);
  EXPECT_EQ(quiet.wakeUpsWithoutInput(), 1) << "one wake-up, at the pause's end";
}

// The first polls after input return at once; from the one that makes the
// game count as waiting, a poll waits until input comes, and after it the
// count starts over.
TEST(PlatformCore, PollsWaitForInputOnceTheGameCountsAsWaiting) {
  VirtualClockPlatform p;
  p.keyAt(1000, "a");
  p.keyAt(9000, "b");
  for (const char* key : {"a", "b"}) {
    std::size_t before = p.looks.size();
    int polls = 1;
    while (p.readKey().empty()) ++polls;
    EXPECT_EQ(polls, waitingPolls) << key;
    std::vector<long long> waits;
    for (std::size_t i = before; i < p.looks.size(); ++i) waits.push_back(p.looks[i].wait);
    std::vector<long long> expected(static_cast<std::size_t>(waitingPolls), 0);
    expected.push_back(-1);
    EXPECT_EQ(waits, expected) << key;
  }
  EXPECT_EQ(p.now, 9000 * ms);
}

// Player 1's prompt, left alone for a minute: nothing blinking, the
// program is not woken once; a blinking cell wakes it at every turn of the
// blink, and its character is drawn and hidden in turn.
TEST(PlatformCore, APromptWithoutBlinkingCellsIsNotWokenAndABlinkingOneTurnsItsCells) {
  struct Case {
    const char* what;
    bool blinking;
    long long wakeUps;
  };
  constexpr long long minute = 60000;
  const Case cases[] = {
      {"nothing blinks", false, 0},
      {"a cell blinks", true, minute * 2 / blinkCycleMilliseconds},
  };
  for (const Case& c : cases) {
    VirtualClockPlatform p;
    p.keyAt(minute, "d");
    p.present(screenWith("Ann, please play a card", c.blinking));
    EXPECT_EQ(promptUntilKey(p), "d") << c.what;
    EXPECT_EQ(p.now, minute * ms) << c.what;
    EXPECT_NEAR(static_cast<double>(p.wakeUpsWithoutInput()), static_cast<double>(c.wakeUps), 1)
        << c.what;
    auto quickLooks =
        std::count_if(p.looks.begin(), p.looks.end(),
                      [](const VirtualClockPlatform::Look& l) { return l.wait == 0; });
    EXPECT_LE(quickLooks, 2 * waitingPolls) << c.what << ": once waiting, a poll waits at once";
    ASSERT_EQ(static_cast<long long>(p.frames.size()), 1 + c.wakeUps) << c.what;
    for (std::size_t k = 1; k < p.frames.size(); ++k) {
      const auto& before = p.frames[k - 1];
      const auto& now = p.frames[k];
      EXPECT_NEAR(static_cast<double>(now.at - before.at), blinkCycleMilliseconds / 2.0 * ms, ms);
      EXPECT_NE(now.frame[cellIndex(1, 1)], before.frame[cellIndex(1, 1)]) << "frame " << k;
      EXPECT_TRUE(contains(now.damage, 1, 1));
      EXPECT_FALSE(contains(now.damage, 1, 2)) << "only the blinking cell is damage";
    }
  }
}

// Presents faster than a frame, as the spinner makes them, on a display
// that shows one picture a frame: at most one frame in each, none lost
// that stood long enough, the answer to a key at the frame's end.
TEST(PlatformCore, AWindowIsGivenAFrameAtMostOnceAFrameAndEveryScreenThatStands) {
  VirtualClockPlatform p;
  p.setPacing(frameMicroseconds, frameMicroseconds, false);
  for (int step = 0; step < 200; ++step) {
    p.present(screenWith("step " + std::to_string(step)));
    p.sleepMilliseconds(2);
  }
  ASSERT_GT(p.frames.size(), 15u);
  for (std::size_t k = 1; k < p.frames.size(); ++k) {
    EXPECT_GE(p.frames[k].at - p.frames[k - 1].at, frameMicroseconds) << "frame " << k;
  }

  // A screen the game replaces while busy, without a wait, once it has
  // stood long enough, is drawn before the next replaces it.
  p.sleepMilliseconds(100);
  std::size_t before = p.frames.size();
  p.present(screenWith("first"));
  p.now += 5 * ms;
  p.present(screenWith("second"));
  p.now += frameMicroseconds;
  p.present(screenWith("third"));
  p.sleepMilliseconds(100);
  ASSERT_EQ(p.frames.size(), before + 3);
  EXPECT_EQ(p.frames[before + 1].frame, screenWith("second"));

  // A key read within a frame of the last: its answer at the frame's end.
  p.keyAt(p.now / ms + 5, "k");
  p.present(screenWith("prompt"));
  EXPECT_EQ(promptUntilKey(p), "k");
  long long lastFrame = p.frames.back().at;
  p.present(screenWith("answer"));
  p.sleepMilliseconds(50);
  EXPECT_EQ(p.frames.back().frame, screenWith("answer"));
  EXPECT_EQ(p.frames.back().at, lastFrame + frameMicroseconds);
}

// The answer to a key long after the last frame is drawn at once, and it
// is the screen the key brings, not a frame that only hides the pointer
// on the way to it.
// Every platform's keys reach the game through the core, aliases and all:
// '?' is read as F1, any other key as itself.
TEST(PlatformCore, KeysAreReadWithTheirAliases) {
  VirtualClockPlatform p;
  p.keyAt(10, "?");
  p.keyAt(20, "d");
  p.keyAt(30, extendedKey(f1Key.plain));
  EXPECT_EQ(promptUntilKey(p), extendedKey(f1Key.plain));
  EXPECT_EQ(promptUntilKey(p), "d");
  EXPECT_EQ(promptUntilKey(p), extendedKey(f1Key.plain));
}

TEST(PlatformCore, TheAnswerToAKeyIsTheScreenItBringsDrawnAtOnce) {
  for (bool answersAtOnce : {true, false}) {
    VirtualClockPlatform p;
    p.setPacing(frameMicroseconds, frameMicroseconds, answersAtOnce);
    p.present(screenWith("prompt"));
    p.setPointerShown(true);
    p.keyAt(500, "h");
    EXPECT_EQ(promptUntilKey(p), "h");
    std::size_t before = p.frames.size();
    p.setPointerShown(false);  // hidden before the help page is drawn
    p.present(screenWith("help"));
    ASSERT_EQ(p.frames.size(), before + 1) << answersAtOnce;
    EXPECT_EQ(p.frames.back().at, 500 * ms) << answersAtOnce;
    EXPECT_EQ(p.frames.back().frame, screenWith("help")) << answersAtOnce;
  }
}

TEST(PlatformCore, AFrameGivesAsDamageTheCellsItChangesAndAllAfterARedraw) {
  VirtualClockPlatform p;
  p.present(screenWith("abc"));
  EXPECT_EQ(p.frames.back().damage.rows[0].count(), 80u) << "the first frame: every cell";
  p.sleepMilliseconds(100);
  p.present(screenWith("abd"));
  p.sleepMilliseconds(100);
  const CellSet& damage = p.frames.back().damage;
  EXPECT_TRUE(contains(damage, 1, 3));
  EXPECT_FALSE(contains(damage, 1, 2));
  EXPECT_FALSE(contains(damage, 2, 3));
  p.redrawWhole();
  EXPECT_EQ(p.frames.back().damage.rows[24].count(), 80u);
  EXPECT_EQ(p.frames.back().frame, screenWith("abd"));
}

}  // namespace
}  // namespace kez
