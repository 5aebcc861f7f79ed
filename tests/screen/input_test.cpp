/*
 * Feeds scripted keys and clicks to readInput and checks what it leaves in lastKey, or which full
 * screen it opens on the way. readInput is a poll: a call with nothing to report leaves lastKey
 * empty, so callers repeat it until an answer comes. Clicks are turned into the same kind of short
 * answers as keys, depending on inputContext and on the hand of player 1. The help, score and boss
 * screens open and close inside the reader and give the caller nothing, except that a boss key
 * arriving as the first input is handed over as "X".
 */
#include "screen/input.h"

#include <gtest/gtest.h>

#include "mouse/mouse.h"
#include "screen/console.h"
#include "support/card_setup.h"
#include "support/overlay_run.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using driver::rowText;
using test::answerWaits;
using test::clickAnswer;
using test::keyAnswer;
using test::sameScreen;

// Polls the reader until it returns something or the script is used up.
std::string readOne(driver::HeadlessGame& game) {
  // The reader is called at least once, even with an empty script. The result is empty if the
  // script runs out first, for example while a button is still held.
  do {
    readInput(game.g);
  } while (game.g.lastKey.empty() && !game.platform.scriptEmpty());
  return game.g.lastKey;
}

// Which full screen a snapshot shows.
std::string screenKind(const ScreenSnapshot& s) {
  // One or two telling rows are enough to recognise a screen. The boss prompt is looked for in row
  // 1, because its row 25 still belongs to the screen underneath.
  if (rowText(s, 1).rfind("A:\\>_", 0) == 0) return "boss";
  if (rowText(s, 7).find("Kez  Scoresheet") != std::string::npos) return "scores";
  // Both marks are required: the title in row 25 also stays visible while the boss screen covers
  // the help page.
  if (rowText(s, 1).rfind("╔", 0) == 0 &&
      rowText(s, 25).find("Kez  Version  1.00") != std::string::npos) {
    return "help";
  }
  // Anything not recognised above counts as the table, so this result does not prove that the
  // table is intact; tests that need that compare whole snapshots.
  return "table";
}

TEST(ReadInput, NothingPressedReturnsAtOnce) {
  driver::HeadlessGame game;
  game.platform.pointerDriverPresent = true;
  detectMouse(game.g);
  // An old answer is planted to show that a poll with no input clears it.
  game.g.lastKey = "D";
  readInput(game.g);
  EXPECT_EQ(game.g.lastKey, "");
  // A poll without input does not use up the first-input state.
  EXPECT_EQ(game.g.firstInputPending, yes);
}

TEST(ReadInput, KeysAsTheCallerGetsThem) {
  // Letters that serve as answers come back in upper case, while others such as e, a and m stay as
  // typed. An extended key comes back as the character of its scan code: Down is 80, which is "P",
  // and F10 is 68, which is "D", so the caller cannot tell them from those letters. A typed ";"
  // has the code of F1 but must not open the help page.
  const std::pair<std::string, std::string> cases[] = {
      {"d", "D"},
      {"D", "D"},
      {"p", "P"},
      {"k", "K"},
      {"q", "Q"},
      {"y", "Y"},
      {"n", "N"},
      {"b", "B"},
      {"g", "G"},
      {"r", "R"},
      {"e", "e"},
      {"a", "a"},
      {"m", "m"},
      {"E", "E"},
      {"1", "1"},
      {"\r", "\r"},
      {"\x1b", "\x1b"},
      {";", ";"},
      {"<", "<"},              // the characters of the F1 and F2 scan codes
      {extendedKey(80), "P"},  // Down
      {extendedKey(72), "H"},  // Up
      {extendedKey(75), "K"},  // Left
      {extendedKey(81), "Q"},  // Page Down
      {extendedKey(68), "D"},  // F10
  };
  for (const auto& [key, expected] : cases) {
    driver::HeadlessGame game;
    game.g.firstInputPending = no;
    test::drawSampleTable(game.g);
    ScreenSnapshot table = game.g.console.cells;
    game.platform.typeKey(key);
    EXPECT_EQ(readOne(game), expected) << "key " << int(key.back());
    // None of these keys may open a screen or leave a mark on the table.
    EXPECT_TRUE(sameScreen(table, game.g.console.cells)) << "key " << int(key.back());
  }
}

TEST(ReadInput, TheFirstXReachesTheCallerAndLaterOnesShowTheBossScreen) {
  driver::HeadlessGame game;
  test::drawSampleTable(game.g);
  ScreenSnapshot table = game.g.console.cells;
  std::vector<std::string> results;
  // The first x goes to the caller as "X". The second opens the prompt and a closes it, then X
  // opens it again and b closes it, and neither a nor b reaches the results. Five answers make six
  // waits, the last of which finds the script empty, so here endedWaiting is true.
  test::WaitRun run = answerWaits(
      game, {keyAnswer("x"), keyAnswer("x"), keyAnswer("a"), keyAnswer("X"), keyAnswer("b")},
      test::pollInputInto(game.g, results));
  EXPECT_TRUE(run.endedWaiting);
  EXPECT_EQ(results, std::vector<std::string>{"X"});
  const char* kinds[] = {"table", "table", "boss", "table", "boss", "table"};
  ASSERT_EQ(run.screens.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(screenKind(run.screens[i]), kinds[i]) << "wait " << i;
  EXPECT_TRUE(sameScreen(table, run.screens[5]));
  EXPECT_EQ(game.g.firstInputPending, no);
}

TEST(ReadInput, HelpThenBossThenBackEachScreenAsBefore) {
  struct Case {
    const char* what;
    std::vector<test::Answer> answers;
  };
  // The four answers open the help page, open the boss screen over it, close the boss screen and
  // close the page. In the click case the middle button closes the prompt like any other click,
  // although elsewhere it is the boss key.
  const Case cases[] = {
      {"by keys", {keyAnswer(extendedKey(59)), keyAnswer("x"), keyAnswer("k"), keyAnswer("z")}},
      {"by ?, F1's alias", {keyAnswer("?"), keyAnswer("x"), keyAnswer("k"), keyAnswer("z")}},
      {"by clicks",
       {clickAnswer(2, 7), keyAnswer("X"), clickAnswer(9, 9, 4), clickAnswer(9, 9, 2)}},
  };
  for (const Case& c : cases) {
    driver::HeadlessGame game;
    game.platform.pointerDriverPresent = true;
    detectMouse(game.g);
    // With the first input already past, the x opens the boss screen and is not handed to the
    // caller.
    game.g.firstInputPending = no;
    test::drawSampleTable(game.g);
    std::vector<std::string> results;
    test::WaitRun run = answerWaits(game, c.answers, test::pollInputInto(game.g, results));
    ASSERT_EQ(run.screens.size(), 5u) << c.what;
    const char* kinds[] = {"table", "help", "boss", "help", "table"};
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_EQ(screenKind(run.screens[i]), kinds[i]) << c.what << ", wait " << i;
    // The page has to survive under the prompt, and the table under both, cell for cell.
    EXPECT_TRUE(sameScreen(run.screens[1], run.screens[3])) << c.what;
    EXPECT_TRUE(sameScreen(run.screens[0], run.screens[4])) << c.what;
    EXPECT_EQ(rowText(run.screens[2], 25), rowText(run.screens[1], 25)) << c.what;
    EXPECT_TRUE(results.empty()) << c.what;
  }
}

struct ClickCase {
  int context;
  int handCount;
  // The buttons are bits: 1 left, 2 right, 4 middle, so 3 is left and right together.
  int row, column, buttons;
  const char* expected;  // the reader's result, or the screen the click opened
};

// Clicks once on a table of the given context and hand, and answers a
// screen that opens with a key.
std::string clickOutcome(const ClickCase& c) {
  driver::HeadlessGame game;
  GameState& g = game.g;
  game.platform.pointerDriverPresent = true;
  detectMouse(g);
  test::drawSampleTable(g);
  std::vector<CardId> hand;
  // The cards are simply numbered from 1; the click map depends on how many there are.
  for (int k = 1; k <= c.handCount; ++k) hand.push_back(k);
  test::setHand(g, 1, hand);
  g.inputContext = c.context;
  // The z covers the two cases in which the click gives no answer. If a screen opened, z closes it
  // and the loop goes on until the script is empty. If nothing happened, z itself becomes the
  // answer and ends the loop. A click that does give an answer ends the loop before z is needed.
  test::WaitRun run =
      answerWaits(game, {clickAnswer(c.row, c.column, c.buttons), keyAnswer("z")}, [&] {
        do {
          readInput(g);
        } while (g.lastKey.empty());
      });
  // A second wait alone does not mean that a screen opened, since a click on a dead cell also
  // leads to one, with the table still showing.
  if (run.screens.size() > 1 && screenKind(run.screens[1]) != "table")
    return screenKind(run.screens[1]);
  // A "z" means that the click itself gave nothing, which the cases write as an empty result.
  return g.lastKey == "z" ? "" : g.lastKey;
}

// A hand card answers "M" and its position. Cards start every four columns from column 2, in rows
// 14 to 18, so a covered card answers on its four visible columns and the last one on all nine.
// With seven cards, card 3 starts at 4 * 3 - 2 = 10 and answers up to column 13, where card 4
// takes over at 14; card 7 answers from 26 to 34, and column 35 gives nothing.
TEST(ReadInput, ClickMap) {
  // The contexts by shorter names, to keep the table readable.
  constexpr int none = noInputContext;
  // The context decides whether a cell answers at all: row 20, column 46 is "D" here and nothing
  // at a yes/no question. The button is looked at before the place, so a right click on card 3 is
  // "P" and not "M3".
  constexpr int command = commandContext;
  constexpr int yesNo = yesNoContext;
  // "Y" is yellow in this context and yes in yesNoContext, so a caller can read the answer only
  // together with the context it set.
  constexpr int colour = colorContext;
  // clang-format off
  const ClickCase cases[] = {
      // the context, the cards in hand, the row and column clicked, the buttons; the result
      // The buttons, in every context.
      {none,    7,  2,  2,  1, "help"},
      {none,    7,  2,  12, 1, "help"},
      {yesNo,   7,  2,  7,  1, "help"},
      {command, 7,  2,  13, 1, ""},
      {colour,  7,  2,  14, 1, "scores"},
      {none,    7,  2,  24, 1, "scores"},
      {command, 7,  2,  25, 1, ""},
      {command, 7,  1,  5,  1, ""},
      {command, 7,  3,  5,  1, ""},
      // Player 1's hand: the strips of the covered cards, the last card whole.
      {command, 7,  14, 10, 1, "M3"},
      {command, 7,  18, 13, 1, "M3"},
      {command, 7,  14, 14, 1, "M4"},
      {command, 7,  14, 2,  1, "M1"},
      {command, 7,  14, 1,  1, ""},
      {command, 7,  14, 26, 1, "M7"},
      {command, 7,  18, 34, 1, "M7"},
      {command, 7,  16, 30, 1, "M7"},
      {command, 7,  14, 35, 1, ""},
      {command, 7,  13, 10, 1, ""},
      {command, 7,  19, 10, 1, ""},
      {none,    7,  14, 10, 1, ""},
      {yesNo,   7,  14, 10, 1, ""},
      {command, 12, 15, 42, 1, "M11"},
      {command, 12, 15, 46, 1, "M12"},
      {command, 12, 17, 54, 1, "M12"},
      {command, 1,  14, 10, 1, "M1"},
      {command, 1,  14, 11, 1, ""},
      {command, 18, 14, 78, 1, "M18"},
      {command, 18, 14, 69, 1, "M17"},
      // The stock and the words of the prompt.
      {command, 7,  8,  31, 1, "D"},
      {command, 7,  12, 39, 1, "D"},
      {command, 7,  7,  35, 1, ""},
      {command, 7,  10, 40, 1, ""},
      {yesNo,   7,  10, 35, 1, ""},
      {none,    7,  10, 35, 1, ""},
      {command, 7,  20, 46, 1, "D"},
      {command, 7,  20, 49, 1, "D"},
      {command, 7,  20, 50, 1, ""},
      {command, 7,  20, 52, 1, "P"},
      {command, 7,  20, 55, 1, "P"},
      {command, 7,  20, 58, 1, "K"},
      {command, 7,  20, 60, 1, "K"},
      {command, 7,  20, 63, 1, "Q"},
      {command, 7,  20, 66, 1, "Q"},
      {command, 7,  20, 67, 1, ""},
      {yesNo,   7,  20, 46, 1, ""},
      // The yes and no buttons.
      {yesNo,   7,  22, 59, 1, "Y"},
      {yesNo,   7,  22, 63, 1, "Y"},
      {yesNo,   7,  22, 64, 1, ""},
      {yesNo,   7,  22, 65, 1, "N"},
      {yesNo,   7,  22, 69, 1, "N"},
      {yesNo,   7,  22, 70, 1, ""},
      {command, 7,  22, 59, 1, ""},
      {colour,  7,  22, 65, 1, ""},
      // The palette and the colour words.
      {colour,  7,  20, 71, 1, "B"},
      {colour,  7,  21, 74, 1, "B"},
      {colour,  7,  20, 75, 1, ""},
      {colour,  7,  20, 76, 1, "G"},
      {colour,  7,  21, 79, 1, "G"},
      {colour,  7,  23, 71, 1, "R"},
      {colour,  7,  24, 74, 1, "R"},
      {colour,  7,  23, 76, 1, "Y"},
      {colour,  7,  24, 79, 1, "Y"},
      {colour,  7,  22, 71, 1, ""},
      {colour,  7,  22, 32, 1, "B"},
      {colour,  7,  22, 35, 1, "B"},
      {colour,  7,  22, 36, 1, ""},
      {colour,  7,  22, 38, 1, "G"},
      {colour,  7,  22, 42, 1, "G"},
      {colour,  7,  22, 45, 1, "R"},
      {colour,  7,  22, 47, 1, "R"},
      {colour,  7,  22, 50, 1, "Y"},
      {colour,  7,  22, 55, 1, "Y"},
      {colour,  7,  22, 56, 1, ""},
      {yesNo,   7,  20, 71, 1, ""},
      {command, 7,  22, 32, 1, ""},
      // The right button passes everywhere; the middle one, or left and right
      // together, is the boss key (the first input of the run gives "X").
      {none,    7,  10, 10, 2, "P"},
      {command, 7,  14, 10, 2, "P"},
      {yesNo,   7,  22, 59, 2, "P"},
      {colour,  7,  20, 71, 2, "P"},
      {command, 7,  2,  5,  2, "P"},
      {none,    7,  10, 10, 4, "X"},
      {command, 7,  14, 10, 4, "X"},
      {colour,  7,  22, 32, 3, "X"},
      {yesNo,   7,  5,  5,  3, "X"},
  };
  // clang-format on
  for (const ClickCase& c : cases) {
    EXPECT_EQ(clickOutcome(c), c.expected)
        << "context " << c.context << ", " << c.handCount << " cards, cell (" << c.row << ", "
        << c.column << "), buttons " << c.buttons;
  }
}

TEST(ReadInput, AClickCountsOnReleaseWithEveryButtonHeldSinceTheFirstPress) {
  struct Case {
    const char* what;
    // Bits are gathered over all readings until the release: {2, 3, 2} contains left only once,
    // yet it counts as both buttons and gives "X", just as the middle button does.
    std::vector<int> held;  // button bits at each reading before the release
    std::string result;
  };
  const Case cases[] = {
      {"left", {1}, "M3"},
      {"left, held over several readings", {1, 1, 1}, "M3"},
      {"left and right together", {1, 3}, "X"},
      {"right let go before left", {1, 3, 1}, "X"},
      {"left let go before right", {2, 3, 2}, "X"},
      {"middle", {4}, "X"},
      {"right", {2}, "P"},
  };
  for (const Case& c : cases) {
    driver::HeadlessGame game;
    game.platform.pointerDriverPresent = true;
    detectMouse(game.g);
    test::drawSampleTable(game.g);
    game.g.inputContext = commandContext;
    // Row 14, column 11 lies on the strip of card 3, columns 10 to 13, so the left button alone
    // gives "M3".
    for (int bits : c.held) game.platform.pressButtons(14, 11, bits);
    // This also uses up the scripted readings, so the release queued next is the only thing left
    // to read.
    EXPECT_EQ(readOne(game), "") << c.what;  // nothing while the buttons are down
    game.platform.releaseButtons(14, 11);
    // The game is new and this is its first input, so the boss key comes back as "X" and opens no
    // screen.
    EXPECT_EQ(readOne(game), c.result) << c.what;
  }
}

TEST(ReadInput, ThePointerComesBackAfterHelpOrScoresWhileAPromptIsOpenAndNotAfterTheBossScreen) {
  struct Case {
    const char* what;
    int context;
    std::vector<test::Answer> answers;
    bool shownAfter;
  };
  // clang-format off
  const Case cases[] = {
      {"help during a computer turn",                       noInputContext, {keyAnswer(extendedKey(59)), keyAnswer("z")}, false},
      {"help at a card prompt",                             commandContext, {keyAnswer(extendedKey(59)), keyAnswer("z")}, true},
      {"scores at a yes/no question",                       yesNoContext,   {clickAnswer(2, 20), clickAnswer(5, 5)},      true},
      // The boss screen leaves it hidden until the next prompt shows it.
      {"boss screen at the colour choice",                  colorContext,   {keyAnswer("x"), keyAnswer("z")},             false},
      {"boss screen at a card prompt by the middle button", commandContext, {clickAnswer(9, 9, 4), keyAnswer("z")},       false},
      {"boss screen during a computer turn",                noInputContext, {keyAnswer("x"), keyAnswer("z")},             false},
  };
  // clang-format on
  for (const Case& c : cases) {
    driver::HeadlessGame game;
    game.platform.pointerDriverPresent = true;
    detectMouse(game.g);
    game.g.firstInputPending = no;
    game.g.playerName = "Ann";
    test::drawSampleTable(game.g);
    // The pointer starts out visible only where a prompt is open, so the computer-turn cases begin
    // with it hidden and must end that way.
    if (c.context != noInputContext) showPointer(game.g);
    game.g.inputContext = c.context;
    std::vector<std::string> results;
    test::WaitRun run = answerWaits(game, c.answers, test::pollInputInto(game.g, results));
    // Two answers make three waits: the table, the screen that opened, and the table again. A
    // different count would also make the index below invalid.
    ASSERT_EQ(run.screens.size(), 3u) << c.what;
    EXPECT_NE(screenKind(run.screens[1]), "table") << c.what;
    EXPECT_EQ(game.platform.pointerIsShown, c.shownAfter) << c.what;
    // The second answer only closes the screen; neither the z nor the click may reach the caller
    // as well.
    EXPECT_TRUE(results.empty()) << c.what;
  }
}

}  // namespace
}  // namespace kez
