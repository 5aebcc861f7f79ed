/*
 * Runs the options screen on the headless platform with keys scripted beforehand, then checks the
 * rows it wrote and the settings it stored. The questions come in a fixed order, name, pause,
 * points, verify, beep and confirmation, and after a yes the mouse check, so a script has to
 * answer the earlier questions to reach a later one. OptionsGame runs a script either to the end
 * of the screen or to the point where the keys give out. That second way is how the tests look at
 * a half-finished entry, so several cases use two games, one stopped while typing and one
 * completed.
 */
#include "flow/options_screen.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "driver/headless_game.h"
#include "platform/core/layout_keys.h"
#include "platform/headless/headless_platform.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using driver::rowText;

// This prompt and the five after it are padded to 36 characters, so their answers start at column
// 37. The mouse prompt is longer and its answer starts at column 46.
const std::string namePrompt = "                    Player's name : ";
const std::string pausePrompt = "    Pause interval (1-9, seconds) : ";
const std::string pointsPrompt = "          Number of points in game: ";
const std::string verifyPrompt = "       Verify cards played? (Y/N) : ";
const std::string beepPrompt = "  Beep when card is played? (Y/N) : ";
const std::string okayPrompt = "           Parameters okay? (Y/N) : ";
const std::string mousePrompt = " Do you wish the mouse to be active? (Y/N) : ";
const std::string mouseActiveText =
    " Mouse is active - you may use the mouse and/or the keyboard...";
const std::string mouseInactiveText = " Mouse is not active - you may only use the keyboard...";

using Keys = std::vector<std::string>;

// Each character one key.
Keys keys(const std::string& text) {
  // The (1, c) form makes a string of one character. Cursor and function keys can't be written
  // this way; they come from extendedKey and are added as elements of their own.
  Keys k;
  for (char c : text) k.emplace_back(1, c);
  return k;
}

// The left side is taken by value, so joining scripts leaves the named ones, such as
// defaultsAfterName, unchanged for the next case.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An ASCII row as the screen holds it: the text, then blanks to column 80.
std::string padded(std::string text) {
  // resize() would also cut a longer text, and it counts bytes, which equal columns for ASCII
  // alone.
  text.resize(80, ' ');
  return text;
}

// Enter at the pause, points, verify and beep questions.
const Keys defaultsAfterName = keys("\r\r\r\r");

// One options screen with its script. The script and the mouse driver are set up before the run,
// and a run uses up the keys, so each game is run once and a new one is made for the next look.
struct OptionsGame {
  driver::HeadlessGame game;

  // The script is queued here but nothing is read until one of the run methods is called, so a
  // test can still change the platform or add keys in between.
  explicit OptionsGame(const Keys& script, bool withMouse = false) {
    game.platform.pointerDriverPresent = withMouse;
    for (const std::string& key : script) game.platform.typeKey(key);
  }

  // The screen runs through to its end with the whole script read.
  ::testing::AssertionResult runsToTheEnd() {
    // Two things can fail here: the screen stopped for want of a key, or it returned with keys
    // unread. The second catches a question that was skipped or that took fewer keys than the case
    // expects.
    HeadlessOutcome run = runHeadless(game.platform, [&] { runOptionsScreen(game.g); });
    if (run.end != HeadlessEnd::returned) return ::testing::AssertionFailure() << run.why;
    if (!game.platform.scriptEmpty()) {
      return ::testing::AssertionFailure()
             << game.platform.scriptedEventsLeft() << " keys left unread";
    }
    return ::testing::AssertionSuccess();
  }

  // The screen is still waiting for a key when the script runs out.
  ::testing::AssertionResult waitsForMore() {
    // Running out of keys is the wanted result here. The console then shows the screen exactly as
    // it stood while waiting, which the caller goes on to inspect.
    HeadlessOutcome run = runHeadless(game.platform, [&] { runOptionsScreen(game.g); });
    if (run.end == HeadlessEnd::scriptRanOut) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the options screen did not wait: " << run.why;
  }

  GameState& g() { return game.g; }
};

TEST(OptionsScreen, EnterEverywhereGivesTheDefaultsButNotTheConfirmation) {
  // Six Enters: one for the name, four for the questions after it, and one at the confirmation,
  // which must have no effect.
  OptionsGame waiting(keys("\r") + defaultsAfterName + keys("\r"));
  ASSERT_TRUE(waiting.waitsForMore());
  EXPECT_EQ(rowText(waiting.g(), 11), padded(okayPrompt));
  // The mouse lines stand on these rows, so blanks here and no pointer reset below show that the
  // mouse check waits for the confirmation.
  for (int row = 13; row <= 19; ++row) EXPECT_EQ(rowText(waiting.g(), row), padded("")) << row;
  EXPECT_EQ(waiting.game.platform.pointerResets, 0);

  OptionsGame answered(keys("\r") + defaultsAfterName + keys("\rY"));
  ASSERT_TRUE(answered.runsToTheEnd());
  GameState& g = answered.g();
  EXPECT_EQ(g.playerName, "Player 1");
  EXPECT_EQ(g.pauseSeconds, 3);
  EXPECT_EQ(g.targetPoints, 500);
  EXPECT_EQ(g.verifyPlays, yes);
  EXPECT_EQ(g.beepOnPlay, yes);
  EXPECT_EQ(g.mouseActive, no);
  // The key that confirmed is still the last key read after the screen returns.
  EXPECT_EQ(g.lastKey, "Y");
}

TEST(OptionsScreen, FinalScreenWithoutAMouse) {
  OptionsGame run(keys("\r") + defaultsAfterName + keys("y"));
  // Row 25 is not touched by the options screen, so its expected cells are taken from before the
  // run.
  ScreenSnapshot before = run.g().console.cells;
  ASSERT_TRUE(run.runsToTheEnd());

  // Index 0 is row 1, so the even indexes filled below are the odd rows of the screen. The answers
  // taken by Enter are expected to appear as their defaults.
  std::vector<std::string> rows(24, "");
  rows[0] = namePrompt + "Player 1";
  rows[2] = pausePrompt + "3";
  rows[4] = pointsPrompt + "500";
  rows[6] = verifyPrompt + "y";
  rows[8] = beepPrompt + "y";
  rows[10] = okayPrompt + "y";
  rows[12] = "       Checking for mouse driver... ";
  rows[14] = " No mouse driver detected -  you may only use the keyboard...";
  ScreenSnapshot expected = test::screenFromText(rows, 0x1F);
  for (std::size_t i = 24 * 80 * 2; i < expected.size(); ++i) expected[i] = before[i];
  EXPECT_TRUE(test::sameScreen(expected, run.g().console.cells));
  // The platform's copy is compared as well, since a last line written to the console but never
  // presented would not be seen by the player.
  EXPECT_TRUE(test::sameScreen(expected, run.game.platform.presented));
  EXPECT_EQ(run.g().mouseActive, no);
  // The closing pause of 4 seconds is the only time that passes.
  EXPECT_EQ(run.game.platform.nowMilliseconds, 4000);
}

TEST(OptionsScreen, KeysTypedBeforeTheScreenAreThrownAway) {
  OptionsGame run(Keys{});
  // Pressed at once, before the screen asks anything: they would answer the
  // name and the pause if they were taken.
  run.game.platform.typeKeyAt(0, "q");
  // Since runsToTheEnd asks for an empty script, these two keys must be gone by the end, and the
  // defaults below show that they were not taken as answers.
  run.game.platform.typeKeyAt(0, "7");
  for (const std::string& key : keys("\r") + defaultsAfterName + keys("Y")) {
    run.game.platform.typeKey(key);
  }
  ASSERT_TRUE(run.runsToTheEnd());
  EXPECT_EQ(run.g().playerName, "Player 1");
  EXPECT_EQ(run.g().pauseSeconds, 3);
}

struct NameCase {
  const char* what;
  Keys typed;         // before Enter
  std::string shown;  // on row 1 from column 37 while typing, before the cursor mark
  std::string stored;
};

// The entry accepts letters, digits and blanks that are not leading, and shows more than it keeps:
// ten characters are stored. The prompt and a cursor mark leave room for 42 characters up to
// column 79, so of fifty typed the first eight scroll out of view. In the list, the literal with
// odd codes is split before its "b" because the compiler would otherwise read that letter as part
// of the hex code.
TEST(OptionsScreen, NameEntry) {
  const std::string fifty = "Abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN";
  const Keys cursorAndFunctionKeys{
      "A", extendedKey(72), extendedKey(75), extendedKey(59), extendedKey(83), "b"};
  // clang-format off
  const NameCase cases[] = {
      // what, the keys typed, what row 1 shows, the name kept
      {"fourteen characters shown whole, ten kept", keys("Abcdefghijklmn"),      "Abcdefghijklmn",    "Abcdefghij"},
      {"no leading blank, later blanks kept",       keys("  A B "),              "A B ",              "A B "},
      {"punctuation ignored",                       keys("J!o.-h,n@'"),          "John",              "John"},
      {"cursor and function keys ignored",          cursorAndFunctionKeys,       "Ab",                "Ab"},
      {"other codes ignored",                       keys("A\x82\x1b\t\x7f" "b"), "Ab",                "Ab"},
      {"backspace on empty does nothing",           keys("\b\bAb\bc"),           "Ac",                "Ac"},
      {"no blank after erasing back to empty",      keys("A\b B"),               "B",                 "B"},
      {"digits and both cases",                     keys("Zed 42"),              "Zed 42",            "Zed 42"},
      {"nothing typed",                             Keys{},                      "",                  "Player 1"},
      {"entry filling the row",                     keys(fifty.substr(0, 42)),   fifty.substr(0, 42), "Abcdefghij"},
      {"entry beyond the row shows its tail",       keys(fifty),                 fifty.substr(8),     "Abcdefghij"},
  };
  // clang-format on
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // No Enter is sent, so the row is seen in mid-entry with the cursor mark still after the text.
    OptionsGame typing(c.typed);
    ASSERT_TRUE(typing.waitsForMore());
    EXPECT_EQ(rowText(typing.g(), 1), padded(namePrompt + c.shown + "_"));
    EXPECT_EQ(typing.g().console.clippedWrites, 0);

    OptionsGame entered(c.typed + keys("\r") + defaultsAfterName + keys("Y"));
    ASSERT_TRUE(entered.runsToTheEnd());
    // The row check further down can't tell a trailing blank from padding, so this is the check
    // that sees the last blank of "A B " being kept.
    EXPECT_EQ(entered.g().playerName, c.stored);
    // The cursor mark and anything typed past the kept name are erased.
    EXPECT_EQ(rowText(entered.g(), 1), padded(namePrompt + c.stored));
  }
}

struct PauseCase {
  Keys typed;  // the first digit or Enter ends the entry
  int seconds;
  std::string shown;
};

// Keys of a keyboard with a layout, as the platform gives them: the name
// takes what each label types, the numbers and answers what its place
// gives where the label types no digit or Latin letter. French: the number
// row types & é " ' ( - è _ ç à without Shift; Russian: Cyrillic letters.
TEST(OptionsScreen, TheNameTakesKeysAsTypedTheOtherAnswersByTheKeysPlaces) {
  // The name goes by what a key types and so loses the accented, punctuation and Cyrillic
  // characters, which leaves "HlneZ". Had it gone by the places of the keys, digits such as the 2
  // under é would have come in and the Z would have been a W.
  OptionsGame run({});
  // Takes the character the label types, the one a US keyboard has in that place, and whether
  // Shift is held.
  auto press = [&](char32_t typed, char us, bool shift = false) {
    run.game.platform.typeLayoutKey(pcKeyOfPress(typed, {us, shift, false}));
  };
  auto enter = [&] { run.game.platform.typeKey("\r"); };
  // The two arrays run in step and the loop takes its length from this one, so an entry added here
  // needs its place added below. Shift is held for entries 0 and 8, the capitals H and Z.
  const char32_t name[] = {U'H', U'é', U'l', U'è', U'n', U'e', U'-', U'_', U'Z', U'в'};
  const char places[] = {'h', '2', 'l', '7', 'n', 'e', '6', '8', 'w', 'd'};
  for (std::size_t i = 0; i < std::size(name); ++i) press(name[i], places[i], i == 0 || i == 8);
  enter();
  press(U'&', '1');  // the pause: 1
  // é and à type no digit or Latin letter that the question could use, so their places count: 2, 0
  // and 0 make 200.
  press(U'é', '2');  // the points: 200
  press(U'à', '0');
  press(U'à', '0');
  enter();
  press(U'т', 'n');        // Russian: verify no
  // Shift carries over to the answer taken from the place, which is why row 9 shows "Y" where row
  // 11 shows "y".
  press(U'Н', 'y', true);  // beep yes
  press(U'н', 'y');        // okay
  ASSERT_TRUE(run.runsToTheEnd());
  EXPECT_EQ(rowText(run.g(), 1), padded(namePrompt + "HlneZ  "));
  EXPECT_EQ(run.g().playerName, "HlneZ");
  EXPECT_EQ(rowText(run.g(), 3), padded(pausePrompt + "1  "));
  EXPECT_EQ(rowText(run.g(), 5), padded(pointsPrompt + "200  "));
  EXPECT_EQ(rowText(run.g(), 7), padded(verifyPrompt + "n"));
  EXPECT_EQ(rowText(run.g(), 9), padded(beepPrompt + "Y"));
  EXPECT_EQ(rowText(run.g(), 11), padded(okayPrompt + "y"));
  EXPECT_EQ(run.g().pauseSeconds, 1);
  EXPECT_EQ(run.g().targetPoints, 200);
  EXPECT_EQ(run.g().verifyPlays, no);
  EXPECT_EQ(run.g().beepOnPlay, yes);
}

// Other keys are passed over, so "x", a backspace, a blank and "-" before a 9 still give 9. The
// digit 0 is taken like the others and sets a pause of 0 seconds.
TEST(OptionsScreen, PauseIntervalTakesTheFirstDigitOrEnter) {
  const PauseCase cases[] = {
      {keys("7"), 7, "7"},
      {keys("0"), 0, "0"},
      {keys("\r"), 3, "3"},
      {keys("x\b -9"), 9, "9"},
      {Keys{extendedKey(59), extendedKey(71), "5"}, 5, "5"},
  };
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.shown);
    // Enter at the points, verify and beep questions follow at once.
    OptionsGame run(keys("\r") + c.typed + keys("\r\r\rY"));
    // This also proves that a digit needs no Enter. If it did, the first of the three Enters would
    // go to the pause, "Y" would answer the beep question, and the screen would be left waiting at
    // the confirmation.
    ASSERT_TRUE(run.runsToTheEnd());
    EXPECT_EQ(run.g().pauseSeconds, c.seconds);
    EXPECT_EQ(run.g().targetPoints, 500);
    EXPECT_EQ(rowText(run.g(), 3), padded(pausePrompt + c.shown));
  }
}

// The typed keys leave out Enter, because the same keys are used once for the unfinished entry and
// once for the finished one.
struct PointsCase {
  Keys typed;  // before Enter
  std::string shownWhileTyping;
  int target;
  std::string shown;
};

// At most six digits are held and a further one is dropped: "1234567" stays 123456, a backspace
// makes it 12345, and 8 then gives 123458. The default of 500 comes from an empty entry and not
// from a value of zero, so a typed "0" stays 0. Leading zeros remain on the screen while the value
// drops them, as "007" gives 7.
TEST(OptionsScreen, PointsEntry) {
  const PointsCase cases[] = {
      {keys("0"), "0", 0, "0"},
      {Keys{}, "", 500, "500"},
      {keys("750"), "750", 750, "750"},
      {keys("007"), "007", 7, "007"},
      {keys("1234567"), "123456", 123456, "123456"},
      {keys("999999999"), "999999", 999999, "999999"},
      {keys("1234567\b8"), "123458", 123458, "123458"},
      {keys("12\b3"), "13", 13, "13"},
      {keys("\b\b4 a-2"), "42", 42, "42"},
      {Keys{"1", extendedKey(80), "0"}, "10", 10, "10"},
  };
  for (const PointsCase& c : cases) {
    SCOPED_TRACE(c.shown);
    // The two Enters answer the name and the pause.
    OptionsGame typing(keys("\r\r") + c.typed);
    ASSERT_TRUE(typing.waitsForMore());
    EXPECT_EQ(rowText(typing.g(), 5), padded(pointsPrompt + c.shownWhileTyping + "_"));

    // The first Enter after the typed keys ends the points entry, the next two take the defaults
    // of verify and beep, and "Y" confirms.
    OptionsGame entered(keys("\r\r") + c.typed + keys("\r\r\rY"));
    ASSERT_TRUE(entered.runsToTheEnd());
    EXPECT_EQ(entered.g().targetPoints, c.target);
    EXPECT_EQ(rowText(entered.g(), 5), padded(pointsPrompt + c.shown));
  }
}

struct YesNoCase {
  Keys verifyKeys;
  Keys beepKeys;
  int verify;
  int beepFlag;
  std::string verifyShown;
  std::string beepShown;
};

// A single y or n in either case ends the question and is shown as typed, and Enter means yes and
// is shown as "y". Keys that are no answer are passed over: in "x 1\bn" only the n counts.
TEST(OptionsScreen, VerifyAndBeepAnswers) {
  const YesNoCase cases[] = {
      {keys("\r"), keys("\r"), yes, yes, "y", "y"},
      {keys("N"), keys("n"), no, no, "N", "n"},
      {keys("Y"), keys("y"), yes, yes, "Y", "y"},
      {keys("x 1\bn"), keys("q\r"), no, yes, "n", "y"},
      // An extended key whose scan code reads as a letter is no answer.
      {Keys{extendedKey('N'), "Y"}, Keys{extendedKey('Y'), "N"}, yes, no, "Y", "N"},
  };
  for (const YesNoCase& c : cases) {
    SCOPED_TRACE(c.verifyShown + c.beepShown);
    // The three Enters answer the name, the pause and the points, so the first key of the case
    // reaches the verify question.
    OptionsGame run(keys("\r\r\r") + c.verifyKeys + c.beepKeys + keys("Y"));
    ASSERT_TRUE(run.runsToTheEnd());
    EXPECT_EQ(run.g().verifyPlays, c.verify);
    EXPECT_EQ(run.g().beepOnPlay, c.beepFlag);
    EXPECT_EQ(rowText(run.g(), 7), padded(verifyPrompt + c.verifyShown));
    EXPECT_EQ(rowText(run.g(), 9), padded(beepPrompt + c.beepShown));
  }
}

TEST(OptionsScreen, NoAtTheConfirmationAsksEverythingAgainFromAClearedScreen) {
  // The name Abc, a pause of 5 ended by the digit itself, 100 points, and no to verify and beep.
  // All five differ from the defaults, so an answer carried into the second round would show.
  const Keys firstRound = keys("Abc\r5100\rNN");
  for (const char* answer : {"n", "N"}) {
    SCOPED_TRACE(answer);
    OptionsGame restarted(firstRound + keys(answer));
    ASSERT_TRUE(restarted.waitsForMore());
    EXPECT_EQ(rowText(restarted.g(), 1), padded(namePrompt + "_"));
    // The confirmation row is among these, so the old questions are really wiped and not just
    // written over one at a time.
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(rowText(restarted.g(), row), padded("")) << row;
    EXPECT_EQ(restarted.game.platform.pointerResets, 0);

    // Only the name is typed in the second round; Enter at the other questions must give the
    // original defaults and not the first round's 5, 100, no and no.
    OptionsGame second(firstRound + keys(answer) + keys("Zed\r") + defaultsAfterName + keys("Y"));
    ASSERT_TRUE(second.runsToTheEnd());
    EXPECT_EQ(second.g().playerName, "Zed");
    EXPECT_EQ(second.g().pauseSeconds, 3);
    EXPECT_EQ(second.g().targetPoints, 500);
    EXPECT_EQ(second.g().verifyPlays, yes);
    EXPECT_EQ(second.g().beepOnPlay, yes);
    EXPECT_EQ(rowText(second.g(), 11), padded(okayPrompt + "Y"));
  }
}

TEST(OptionsScreen, WithoutAMouseDriverNoMouseQuestion) {
  OptionsGame run(keys("\r") + defaultsAfterName + keys("Y"));
  ASSERT_TRUE(run.runsToTheEnd());
  EXPECT_EQ(run.g().mouseActive, no);
  EXPECT_EQ(rowText(run.g(), 15),
            padded(" No mouse driver detected -  you may only use the keyboard..."));
  // With a mouse driver the question stands on this row and the decision on row 19; without one
  // both stay blank.
  EXPECT_EQ(rowText(run.g(), 17), padded(""));
  EXPECT_EQ(rowText(run.g(), 19), padded(""));
}

struct MouseCase {
  std::string answer;
  int active;
  std::string decision;
};

// This question has no default, unlike verify and beep: the Enter, the "x" and the extended key
// sent before the real answer must leave it waiting.
TEST(OptionsScreen, WithAMouseDriverTheMouseQuestion) {
  const MouseCase cases[] = {
      {"Y", yes, mouseActiveText},
      {"y", yes, mouseActiveText},
      {"N", no, mouseInactiveText},
      {"n", no, mouseInactiveText},
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(c.answer);
    // Enter and other keys do not answer the mouse question.
    OptionsGame run(keys("\r") + defaultsAfterName + keys("Y") + Keys{"\r", "x", extendedKey('Y')} +
                        keys(c.answer),
                    true);
    // Set after the game is built but before it runs, in time for the driver check that reads it
    // into the game state and shows it on row 15.
    run.game.platform.pointerDriverVersion = "6.26";
    ASSERT_TRUE(run.runsToTheEnd());
    GameState& g = run.g();
    EXPECT_EQ(g.mouseActive, c.active);
    EXPECT_EQ(g.mouseDriverVersion, "6.26");
    EXPECT_EQ(rowText(g, 13), padded("       Checking for mouse driver... "));
    EXPECT_EQ(rowText(g, 15), padded(" Mouse driver version 6.26 detected..."));
    EXPECT_EQ(rowText(g, 17), padded(mousePrompt + c.answer));
    EXPECT_EQ(rowText(g, 19), padded(c.decision));
    // Checks the colours over the full width of the row, including the blanks after the text.
    EXPECT_TRUE(test::attributesAre(g, 19, 1, 80, 0x1F));
    // Holds for a yes as well: the screen makes the mouse active but returns with the pointer
    // hidden.
    EXPECT_FALSE(run.game.platform.pointerIsShown);
  }
}

}  // namespace
}  // namespace kez
