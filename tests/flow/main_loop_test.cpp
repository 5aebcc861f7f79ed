// The loop of hands and games: dealers, directions, another game, the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/player_driver.h"
#include "flow/program.h"
#include "support/screen_text.h"

namespace kez {
namespace {

using driver::HeadlessGame;
using driver::PlayerDriver;

// What the loop showed, in order, as read from the screen at every pause
// and present.
struct Watch {
  std::vector<int> dealers;          // from "... is dealing..."
  std::vector<int> directionAtDeal;  // the direction when each hand was dealt
  std::vector<int> firstPlayers;     // whose turn closed first in each hand
  int cuts = 0;                      // "Dealer is Player ..." after a cut
  int newGameSheets = 0;
  int sheetsAfterLastAnswer = 0;
  bool answered = false;
  std::vector<std::string> anotherGameRows;  // row 22 of "Play another game?"
  std::vector<int> totalsAtNewGame;
  std::vector<int> endedAtDeal;     // the platform's notes of games ended, at each deal
  std::vector<int> endedAtAnother;  // and at each "Play another game?"
  int endedAtQuitSheet = -1;        // and when the sheet of a game quit shows
};

void watch(HeadlessGame& game, Watch& w) {
  bool handOpen = false;
  game.platform.setPauseObserver([&game, &w, handOpen](HeadlessPlatform& p, int) mutable {
    std::string row20 = driver::rowText(p.presented, 20);
    std::string row24 = driver::rowText(p.presented, 24);
    if (driver::rowText(p.presented, 22).find("Dealer is Player ") != std::string::npos) ++w.cuts;
    if (row20.find(" is dealing...") != std::string::npos) {
      w.dealers.push_back(game.g.dealer);
      w.endedAtDeal.push_back(p.gamesEnded);
      w.directionAtDeal.push_back(game.g.direction);
      handOpen = true;
    }
    if (handOpen && row24.find("'s turn is complete...") != std::string::npos) {
      w.firstPlayers.push_back(game.g.currentPlayer);
      handOpen = false;
    }
  });
  game.platform.setPresentObserver([&game, &w](const ScreenSnapshot& cells) {
    std::string row22 = driver::rowText(cells, 22);
    if (row22.find("Starting new game...") != std::string::npos) {
      ++w.newGameSheets;
      for (int p = 1; p <= 4; ++p) w.totalsAtNewGame.push_back(game.g.totalScore[p]);
    }
    for (int row : {22, 23}) {
      if (driver::rowText(cells, row).find("Game has been terminated by") != std::string::npos &&
          w.endedAtQuitSheet < 0) {
        w.endedAtQuitSheet = game.platform.gamesEnded;
      }
    }
    if (row22.find("Play another game?") != std::string::npos) {
      if (w.endedAtAnother.size() == w.anotherGameRows.size()) {
        w.endedAtAnother.push_back(game.platform.gamesEnded);
      }
      w.anotherGameRows.push_back(row22);
      w.answered = true;
      w.sheetsAfterLastAnswer = 0;
    } else if (w.answered &&
               driver::rowText(cells, 7).find("Kez  Scoresheet") != std::string::npos) {
      ++w.sheetsAfterLastAnswer;
    }
  });
}

void run(HeadlessGame& game, PlayerDriver& driver) {
  driver::attachDriver(game, driver);
  HeadlessOutcome run = runHeadless(game.platform, [&] { programStart(game.g); });
  if (run.end != HeadlessEnd::returned) ADD_FAILURE() << run.why;
}

// A target of 0 ends each game after its first hand, so every hand here is
// the first of a game.
TEST(MainLoop, AnotherGameResetsTheScoresAndTheDealerRotatesWithoutANewCut) {
  HeadlessGame game(5);
  game.platform.startSecondsSinceMidnight = 4242;
  PlayerDriver driver;
  driver.plan.pointsAnswer = "0\r";
  driver.plan.gamesToPlay = 6;
  Watch w;
  watch(game, w);
  run(game, driver);

  EXPECT_EQ(driver.log.gamesCompleted, 6);
  EXPECT_EQ(w.cuts, 1);
  EXPECT_EQ(w.newGameSheets, 5);
  for (int total : w.totalsAtNewGame) EXPECT_EQ(total, 0);
  ASSERT_EQ(w.dealers.size(), 6u);
  for (std::size_t i = 1; i < w.dealers.size(); ++i) {
    EXPECT_EQ(w.dealers[i], w.dealers[i - 1] % 4 + 1) << "hand " << i;  // 4 wraps to 1
  }
  ASSERT_EQ(w.firstPlayers.size(), w.dealers.size());
  for (std::size_t i = 0; i < w.dealers.size(); ++i) {
    EXPECT_EQ(w.directionAtDeal[i], leftDirection);
    EXPECT_EQ(w.firstPlayers[i], w.dealers[i] % 4 + 1) << "hand " << i;
  }
  // "N" ends the program at once: no scoresheet after the last answer.
  EXPECT_EQ(w.sheetsAfterLastAnswer, 0);
  // The platform is told each game's end before it asks for another, and
  // no sooner: a game is under way from its deal.
  for (std::size_t i = 0; i < w.endedAtDeal.size(); ++i) {
    EXPECT_EQ(w.endedAtDeal[i], static_cast<int>(i)) << "hand " << i;
  }
  ASSERT_EQ(w.endedAtAnother.size(), 6u);
  for (std::size_t i = 0; i < w.endedAtAnother.size(); ++i) {
    EXPECT_EQ(w.endedAtAnother[i], static_cast<int>(i) + 1) << "game " << i;
  }
}

// A game quit: the platform is told that it has ended before the sheet
// that says so waits for its key.
TEST(MainLoop, AGameQuitIsNotedAsEndedBeforeItsSheet) {
  HeadlessGame game(3);
  PlayerDriver driver;
  driver.plan.pointsAnswer = "0\r";  // the first game ends after its first hand
  driver.plan.gamesToPlay = 2;
  driver.plan.quitAtFirstPromptOfLastGame = true;
  Watch w;
  watch(game, w);
  run(game, driver);
  EXPECT_TRUE(driver.log.quit);
  EXPECT_EQ(w.endedAtDeal, (std::vector<int>{0, 1}));
  EXPECT_EQ(w.endedAtQuitSheet, 2);
  EXPECT_EQ(game.platform.gamesEnded, 2);
}

TEST(MainLoop, EveryHandOfALongGameStartsLeftWithThePlayerAfterTheDealer) {
  HeadlessGame game(9);
  game.platform.startSecondsSinceMidnight = 777;
  PlayerDriver driver;
  driver.plan.pointsAnswer = "300\r";
  Watch w;
  watch(game, w);
  run(game, driver);
  ASSERT_GE(w.dealers.size(), 3u);
  ASSERT_EQ(w.firstPlayers.size(), w.dealers.size());
  for (std::size_t i = 0; i < w.dealers.size(); ++i) {
    EXPECT_EQ(w.directionAtDeal[i], leftDirection) << "hand " << i;
    EXPECT_EQ(w.firstPlayers[i], w.dealers[i] % 4 + 1) << "hand " << i;
    if (i > 0) {
      EXPECT_EQ(w.dealers[i], w.dealers[i - 1] % 4 + 1);
    }
  }
}

TEST(MainLoop, TheAnotherGameButtonsShowOnlyWithTheMouse) {
  for (bool mouse : {false, true}) {
    HeadlessGame game(3);
    game.platform.pointerDriverPresent = mouse;
    PlayerDriver driver;
    driver.plan.pointsAnswer = "0\r";
    driver.plan.mouseAnswer = "y";
    Watch w;
    watch(game, w);
    run(game, driver);
    ASSERT_FALSE(w.anotherGameRows.empty());
    std::string row = w.anotherGameRows.back();
    EXPECT_NE(row.find("║ Play another game?   (Y/N) "), std::string::npos) << row;
    bool buttons = row.find(" Yes   No  ") != std::string::npos;
    EXPECT_EQ(buttons, mouse) << row;
  }
}

}  // namespace
}  // namespace kez
