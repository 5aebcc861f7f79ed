/*
 * Checks the scoresheet by running showScoresheet in a headless game and comparing the screen cell
 * by cell with one built here from text and colour attributes. answerWaits feeds scripted keys to
 * the code under test and records the screen at each wait, so a sheet that closes on one key
 * leaves exactly one screen. The cases set scores, target and mode on the game state beforehand,
 * then check the drawn sheet, the scores and game-over flag afterwards and, in the mode table, the
 * restored table. Smaller tests pin down the number format, the centring rule and the route
 * through F2 during input polling.
 */
#include "screen/scoresheet.h"

#include <gtest/gtest.h>

#include "mouse/mouse.h"
#include "screen/console.h"
#include "screen/input.h"
#include "support/overlay_run.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using driver::rowText;
using test::answerWaits;
using test::keyAnswer;
using test::sameScreen;

// Takes a string rather than a char because the box-drawing characters are several bytes each in
// UTF-8, which std::string(n, c) cannot repeat.
std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The runs 14 + 10 + 10 + 10 and the three middle joints add up to 47 columns, the width of the
// plain top border, so the corners line up.
std::string separator(const char* left, const char* middle, const char* right) {
  return std::string(15, ' ') + left + times("─", 14) + middle + times("─", 10) + middle +
         times("─", 10) + middle + times("─", 10) + right;
}

// Row and column count from 1, and the column is that of the text's first character, leading
// blanks included. A target padded to six characters therefore counts in the centring: the 65
// characters of "   500 points ... 520..." start at 40 - 32 = 8.
struct Announcement {
  int row;
  int column;
  std::string text;
};

struct Sheet {
  std::string targetRow;                // row 8 inside the box
  std::vector<std::string> playerRows;  // rows 13, 15, 17 and 19
  std::vector<Announcement> announcements;
};

// The scoresheet over a screen whose row 25 it keeps.
ScreenSnapshot sheetOver(const ScreenSnapshot& under, const Sheet& sheet) {
  const std::string pad(15, ' ');
  // The vector index is the screen row less one, so rows[2] is row 3; the paint calls below take
  // the screen row itself.
  std::vector<std::string> rows(25);
  rows[2] = std::string(27, ' ') + " ∙  Kez  Version  1.00  ∙ ";
  rows[5] = pad + "┌" + times("─", 47) + "┐";
  rows[6] = pad + "│                Kez  Scoresheet                │";
  rows[7] = pad + sheet.targetRow;
  rows[8] = separator("├", "┬", "┤");
  rows[9] = pad + "│    Player    │  Score   │   Last   │   Total  │";
  rows[10] = pad + "│     Name     │ Forward  │   Hand   │   Score  │";
  for (int i = 0; i < 4; ++i) {
    // For i = 0 to 3 the rules fall on screen rows 12, 14, 16 and 18 and the players on 13, 15, 17
    // and 19, which leaves row 20 for the bottom border.
    rows[static_cast<std::size_t>(11 + 2 * i)] = separator("├", "┼", "┤");
    rows[static_cast<std::size_t>(12 + 2 * i)] =
        pad + sheet.playerRows[static_cast<std::size_t>(i)];
  }
  rows[19] = separator("└", "┴", "┘");
  for (const Announcement& a : sheet.announcements) {
    rows[static_cast<std::size_t>(a.row - 1)] =
        std::string(static_cast<std::size_t>(a.column - 1), ' ') + a.text;
  }
  rows[23] = std::string(29, ' ') + "[ Strike any key... ]";
  ScreenSnapshot expected = test::screenFromText(rows, 0x1F);
  // A cell takes two bytes, so 24 * 80 * 2 = 3840 is where row 25 begins; from there on the cells
  // must be those of the screen underneath.
  for (std::size_t i = 24 * 80 * 2; i < expected.size(); ++i) expected[i] = under[i];
  // Painting comes after the text is laid down in 0x1F, as it replaces the colours of single
  // stretches. The title fills columns 28 to 53: three columns at each end in one colour and the
  // twenty between them in another.
  test::paint(expected, 3, 28, 30, 0x4F);
  test::paint(expected, 3, 31, 50, 0x2F);
  test::paint(expected, 3, 51, 53, 0x4F);
  for (const Announcement& a : sheet.announcements) {
    // The byte length serves as a column count only because the announcements are plain ASCII; a
    // box character in one would stretch the painted range.
    test::paint(expected, a.row, a.column, a.column + static_cast<int>(a.text.size()) - 1, 0x1A);
  }
  test::paint(expected, 24, 30, 50, 0x1D);
  return expected;
}

// Each list has five entries and is indexed by player number, so entry 0 belongs to no player and
// stays 0 in these cases.
struct Scores {
  PerPlayer forward, last, total;
};

struct ModeCase {
  const char* what;
  int mode;
  std::string name;
  int target;
  Scores before;
  Sheet sheet;
  // There is no field for the last hand's score because each mode must leave it as it was.
  PerPlayer forwardAfter, totalAfter;
  int gameOver;
};

// Only the after-hand mode moves scores: the old total becomes the score forward, and the last
// hand is added to it. In the second case Player 2 goes from 500 with a last hand of 20 to 500
// forward and 520 in total. The other modes show the scores as they stand, so their totals are
// expected unchanged.
TEST(ShowScoresheet, EveryModeOverTheTable) {
  // clang-format off
  const ModeCase cases[] = {
      {"on demand: nothing changes",
       onDemandSheet, "Ann", 500, {{0, 100, 120, 0, 50}, {0, 10, 35, 0, 7}, {0, 110, 155, 0, 57}},
       {"│             Game is    500 points             │",
        {"│  Ann         │     100  │      10  │     110  │",
         "│  Player 2    │     120  │      35  │     155  │",
         "│  Player 3    │       0  │       0  │       0  │",
         "│  Player 4    │      50  │       7  │      57  │"},
        {}},
       {0, 100, 120, 0, 50}, {0, 110, 155, 0, 57}, no},
      {"after a hand: totals carried and the target reached",
       afterHandSheet, "Zoe", 500, {{0, 1, 2, 3, 4}, {0, 10, 20, 25, 0}, {0, 470, 500, 480, 130}},
       {"│             Game is    500 points             │",
        {"│  Zoe         │     470  │      10  │     480  │",
         "│  Player 2    │     500  │      20  │     520  │",
         "│  Player 3    │     480  │      25  │     505  │",
         "│  Player 4    │     130  │       0  │     130  │"},
        {{21, 8, "   500 points has been reached by Player 2 with a score of 520..."},
         {22, 14, "Game has been won by Player 4 with a score of 130..."}}},
       {0, 470, 500, 480, 130}, {0, 480, 520, 505, 130}, yes},
      {"after a hand: Player 2 charged 35 on 120, target not reached",
       afterHandSheet, "Bo", 1000, {{0, 0, 0, 0, 0}, {0, 0, 35, 6, 12}, {0, 300, 120, 90, 999}},
       {"│             Game is   1000 points             │",
        {"│  Bo          │     300  │       0  │     300  │",
         "│  Player 2    │     120  │      35  │     155  │",
         "│  Player 3    │      90  │       6  │      96  │",
         "│  Player 4    │     999  │      12  │    1011  │"},
        {{21, 7, "  1000 points has been reached by Player 4 with a score of 1011..."},
         {22, 15, "Game has been won by Player 3 with a score of 96..."}}},
       {0, 300, 120, 90, 999}, {0, 300, 155, 96, 1011}, yes},
      {"terminated",
       quitSheet, "Ann", 500, {{0, 100, 120, 40, 50}, {0, 20, 35, 0, 7}, {0, 120, 155, 40, 57}},
       {"│             Game is    500 points             │",
        {"│  Ann         │     100  │      20  │     120  │",
         "│  Player 2    │     120  │      35  │     155  │",
         "│  Player 3    │      40  │       0  │      40  │",
         "│  Player 4    │      50  │       7  │      57  │"},
        {{22, 13, "Game has been terminated by Ann - thanks for playing..."}}},
       {0, 100, 120, 40, 50}, {0, 120, 155, 40, 57}, no},
      {"terminated with the target reached: termination moves to row 23",
       quitSheet, "Ann", 0, {{0, 0, 0, 0, 0}, {0, 0, 30, 10, 0}, {0, 0, 30, 10, 0}},
       {"│             Game is      0 points             │",
        {"│  Ann         │       0  │       0  │       0  │",
         "│  Player 2    │       0  │      30  │      30  │",
         "│  Player 3    │       0  │      10  │      10  │",
         "│  Player 4    │       0  │       0  │       0  │"},
        {{21, 8, "     0 points has been reached by Player 2 with a score of 30..."},
         {22, 18, "Game has been won by Ann with a score of 0..."},
         {23, 13, "Game has been terminated by Ann - thanks for playing..."}}},
       {0, 0, 0, 0, 0}, {0, 0, 30, 10, 0}, yes},
      {"new game",
       newGameSheet, "Ann", 0, {{}, {}, {}},
       {"│             Game is      0 points             │",
        {"│  Ann         │       0  │       0  │       0  │",
         "│  Player 2    │       0  │       0  │       0  │",
         "│  Player 3    │       0  │       0  │       0  │",
         "│  Player 4    │       0  │       0  │       0  │"},
        {{22, 30, "Starting new game..."}}},
       {}, {}, no},
  };
  // clang-format on
  for (const ModeCase& c : cases) {
    driver::HeadlessGame game;
    GameState& g = game.g;
    test::drawSampleTable(g);
    // Taken before the call, this serves twice: as the source of the sheet's row 25 and as the
    // picture that must be back once the sheet closes.
    ScreenSnapshot table = g.console.cells;
    g.playerName = c.name;
    g.targetPoints = c.target;
    g.scoreForward = c.before.forward;
    g.lastHandScore = c.before.last;
    g.totalScore = c.before.total;
    g.scoresheetMode = c.mode;
    // Starting from no means that a yes afterwards can only come from the call.
    g.gameOver = no;
    test::WaitRun run = answerWaits(game, {keyAnswer("q")}, [&] { showScoresheet(g); });
    EXPECT_FALSE(run.endedWaiting) << c.what;
    // An assertion, not an expectation, since the next line indexes the first screen.
    ASSERT_EQ(run.screens.size(), 1u) << c.what;
    EXPECT_TRUE(sameScreen(sheetOver(table, c.sheet), run.screens[0])) << c.what;
    EXPECT_TRUE(sameScreen(table, g.console.cells)) << c.what;
    EXPECT_EQ(g.scoreForward, c.forwardAfter) << c.what;
    EXPECT_EQ(g.lastHandScore, c.before.last) << c.what;
    EXPECT_EQ(g.totalScore, c.totalAfter) << c.what;
    EXPECT_EQ(g.gameOver, c.gameOver) << c.what;
    EXPECT_EQ(g.console.foreground, 15) << c.what;
    EXPECT_EQ(g.console.background, 1) << c.what;
  }
}

// Rows 21 and 22 of the sheet without the blanks around them.
std::string trimmed(const std::string& row) {
  std::size_t first = row.find_first_not_of(' ');
  // A blank row must return here, because substr with npos as its start would throw.
  if (first == std::string::npos) return "";
  return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

// On-demand mode leaves the totals alone, so each case judges exactly the numbers it lists. With
// 520, 520, 100, 100 the first holder of each extreme is named: player 1 as highest, Player 3 as
// lowest. When all totals are 0 the name is empty, which leaves two blanks between "by" and
// "with"; trimmed keeps them, as it cuts only the ends.
TEST(ShowScoresheet, WhoReachedTheTargetAndWhoWon) {
  struct Case {
    const char* what;
    int target;
    PerPlayer totals;
    int gameOver;
    std::string reached, won;
  };
  // clang-format off
  const Case cases[] = {
      // what; the target, the totals and whether the game is over; who reached it, who won
      {"shared highest and lowest totals go to the lower player number",
       500, {0, 520, 520, 100, 100}, yes,
       "500 points has been reached by Cy with a score of 520...",
       "Game has been won by Player 3 with a score of 100..."},
      {"a total equal to the target ends the game",
       500, {0, 20, 500, 30, 40}, yes,
       "500 points has been reached by Player 2 with a score of 500...",
       "Game has been won by Cy with a score of 20..."},
      {"one below the target does not",
       500, {0, 20, 499, 30, 40}, no, "", ""},
      {"no total above 0 names nobody as reaching the target",
       0, {0, 0, 0, 0, 0}, yes,
       "0 points has been reached by  with a score of 0...",
       "Game has been won by Cy with a score of 0..."},
  };
  // clang-format on
  for (const Case& c : cases) {
    driver::HeadlessGame game;
    GameState& g = game.g;
    g.playerName = "Cy";
    g.targetPoints = c.target;
    g.totalScore = c.totals;
    g.scoresheetMode = onDemandSheet;
    test::WaitRun run = answerWaits(game, {keyAnswer(" ")}, [&] { showScoresheet(g); });
    ASSERT_EQ(run.screens.size(), 1u) << c.what;
    EXPECT_EQ(g.gameOver, c.gameOver) << c.what;
    EXPECT_EQ(trimmed(rowText(run.screens[0], 21)), c.reached) << c.what;
    EXPECT_EQ(trimmed(rowText(run.screens[0], 22)), c.won) << c.what;
    EXPECT_EQ(g.totalScore, c.totals) << c.what;
  }
}

TEST(ShowScoresheet, NewGameNeverEndsTheGameAndAfterAHandAddsOncePerCall) {
  driver::HeadlessGame game;
  GameState& g = game.g;
  g.playerName = "Cy";
  // Totals of 0 meet a target of 0, which ends the game in the other modes tried here with it, so
  // this is the case where a new game has to hold back.
  g.targetPoints = 0;
  g.scoresheetMode = newGameSheet;
  answerWaits(game, {keyAnswer(" ")}, [&] { showScoresheet(g); });
  EXPECT_EQ(g.gameOver, no);

  g.targetPoints = 500;
  g.lastHandScore = {0, 0, 15, 0, 4};
  g.scoresheetMode = afterHandSheet;
  // Nothing remembers that a hand was already added: Player 2's total goes 0, 15, 30, and the
  // score forward ends at 15, the total before the second call. A caller must therefore show the
  // after-hand sheet once per hand.
  for (int call = 1; call <= 2; ++call)
    answerWaits(game, {keyAnswer(" ")}, [&] { showScoresheet(g); });
  EXPECT_EQ(g.scoreForward, (PerPlayer{0, 0, 15, 0, 4}));
  EXPECT_EQ(g.totalScore, (PerPlayer{0, 0, 30, 0, 8}));
  g.scoresheetMode = onDemandSheet;
  answerWaits(game, {keyAnswer(" ")}, [&] { showScoresheet(g); });
  EXPECT_EQ(g.totalScore, (PerPlayer{0, 0, 30, 0, 8}));
}

// Only the last six digits survive, without a sign: 1234567 gives "234567" and -35 gives "    35".
TEST(FormatScore, SixCharactersRightAligned) {
  const std::pair<int, const char*> cases[] = {
      {0, "     0"},       {7, "     7"},       {500, "   500"}, {999999, "999999"},
      {1000000, "000000"}, {1234567, "234567"}, {-35, "    35"}};
  for (auto [value, text] : cases) EXPECT_EQ(formatScore(value), text) << value;
}

// The start column is 40 less half the length, rounded down: "abc" gives 40 - 1 = 39, the same as
// "ab".
TEST(WriteCentred, HalfTheLengthLeftOfColumn40) {
  const std::pair<const char*, int> cases[] = {{"a", 40}, {"ab", 39}, {"abc", 39}, {"abcd", 38}};
  for (auto [text, column] : cases) {
    GameState g;
    writeCentred(g, 5, text);
    EXPECT_EQ(
        driver::cellsText(g, 5, column, column + static_cast<int>(std::string(text).size()) - 1),
        text);
    // A cell still holding 0 was never written, which shows that the text does not begin further
    // left.
    EXPECT_EQ(driver::characterAt(g, 5, column - 1), 0) << text;
  }
}

TEST(ShowScoresheet, F2FromTheTableWithTheBossScreenInBetween) {
  driver::HeadlessGame game;
  GameState& g = game.g;
  g.playerName = "Ann";
  g.targetPoints = 500;
  g.totalScore = {0, 10, 20, 30, 40};
  g.lastHandScore = {0, 1, 2, 3, 4};
  g.scoresheetMode = afterHandSheet;  // a caller's mode, kept across the on-demand sheet
  g.firstInputPending = no;
  test::drawSampleTable(g);
  ScreenSnapshot table = g.console.cells;
  std::vector<std::string> results;
  // Four answers give five screens: the table, the sheet after F2, the boss screen after X, the
  // sheet again after "a", and the table after "b". The fifth wait has no answer left, so the run
  // ends while waiting.
  test::WaitRun run = answerWaits(
      game, {keyAnswer(extendedKey(60)), keyAnswer("X"), keyAnswer("a"), keyAnswer("b")},
      test::pollInputInto(g, results));
  EXPECT_TRUE(run.endedWaiting);
  ASSERT_EQ(run.screens.size(), 5u);
  EXPECT_TRUE(sameScreen(table, run.screens[0]));
  ScreenSnapshot sheet = run.screens[1];
  EXPECT_NE(rowText(sheet, 7).find("│                Kez  Scoresheet                │"),
            std::string::npos);
  EXPECT_EQ(rowText(run.screens[2], 1).substr(0, 5), "A:\\>_");
  EXPECT_EQ(rowText(run.screens[2], 25), rowText(table, 25));
  EXPECT_TRUE(sameScreen(sheet, run.screens[3]));
  EXPECT_TRUE(sameScreen(table, run.screens[4]));
  // The sheet and the boss screen use up their keys, so none of the four reaches the caller as
  // input.
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(g.scoresheetMode, 1);
  // The last hand's 1 to 4 points are not added, though the stored mode is the after-hand one; F2
  // must show the sheet on demand.
  EXPECT_EQ(g.totalScore, (PerPlayer{0, 10, 20, 30, 40}));
}

}  // namespace
}  // namespace kez
