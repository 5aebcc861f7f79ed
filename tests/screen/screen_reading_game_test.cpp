// The screen read back from its cells in recorded games, played headless by
// the test driver, against the game's own records: the table at every one
// of Player 1's prompts, the marker of every computer turn, the options
// screen, the help page, the scoresheet and the end of a hand; and what
// the screens say anew, look by look, over whole games.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "cards/scoring.h"
#include "driver/player_driver.h"
#include "driver/screen_rows.h"
#include "driver/turn_checks.h"
#include "flow/program.h"
#include "platform/core/pc_keys.h"
#include "screen/screen_reading.h"

namespace kez {
namespace {

// A card's name from the game's record of it, to hold the reading against.
std::string recordedName(CardId card) {
  DecodedCard facts = cardFacts(card);
  if (facts.face == wildFace) return "Wild";
  if (facts.face == wildDrawFourFace) return "Wild Draw Four";
  std::string color = colorWord(facts.color);
  color[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(color[0])));
  const char* words[] = {"Draw Two", "", "Reverse", "", "Skip"};
  if (facts.face >= drawTwoFace) return color + " " + words[facts.face - drawTwoFace];
  return color + " " + std::to_string(facts.face);
}

std::string readName(const CardSight& card) { return cardName(card); }

// A count as its two cells show it: the last two digits.
int shownCount(int count) { return count % 100; }

std::string playerName(const GameState& g, int player) {
  return player == 1 ? g.playerName : "Player " + std::to_string(player);
}

// Player 1's prompt for a command, with nothing else asked below it.
bool atCommandPrompt(const ScreenSnapshot& cells) {
  return tableShown(cells) && driver::rowHolds(cells, 20, ", please play a card (") &&
         driver::rowText(cells, 22) == "║" + std::string(78, ' ') + "║";
}

// The table read at one of Player 1's prompts against the game's records.
void expectTableIsTheGames(const GameState& g, const TableReading& table) {
  ASSERT_EQ(static_cast<int>(table.hand.size()), g.handCount1);
  for (int k = 1; k <= g.handCount1; ++k) {
    const HandCardSight& sight = table.hand[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(sight.number, k);
    EXPECT_EQ(readName(sight.card), recordedName(g.hands[1][k])) << "card " << k;
  }
  EXPECT_EQ(table.handCount, g.handCount1);
  CardId top = g.discardPile[g.discardCount];
  EXPECT_EQ(readName(table.discard), recordedName(top));
  EXPECT_EQ(table.discardCount, shownCount(g.discardCount));
  int inForce = g.chosenColor != 0 ? g.chosenColor : cardFacts(top).color;
  EXPECT_EQ(table.colorInForce, std::string("Current color is ") + colorWord(inForce));
  EXPECT_EQ(table.stockCount, shownCount(g.stockCount));
  EXPECT_EQ(table.stock.faceDown, g.stockCount > 0);
  // The direction is written only while the stock holds cards.
  if (g.stockCount > 0) {
    EXPECT_EQ(table.direction,
              g.direction == leftDirection ? "Direction is Left" : "Direction is Right");
  }
  for (int player = 2; player <= 4; ++player) {
    const ComputerSight& sight = table.computers[static_cast<std::size_t>(player)];
    EXPECT_EQ(sight.count, shownCount(handCountOf(g, player))) << "player " << player;
    EXPECT_EQ(sight.card.faceDown, handCountOf(g, player) > 0) << "player " << player;
    EXPECT_FALSE(sight.playing) << "player " << player;
  }
  EXPECT_EQ(table.playing, 0);
}

void runToTheEnd(driver::HeadlessGame& game, const driver::PlayerDriver& driver) {
  HeadlessOutcome run = runHeadless(game.platform, [&] { programStart(game.g); });
  EXPECT_EQ(run.end, HeadlessEnd::returned) << run.why;
  for (const std::string& problem : driver.log.problems) ADD_FAILURE() << problem;
}

// Games of varied options and habits (keys and clicks, the mouse or none,
// verified plays or not, one or two games), every prompt and every look at
// a computer turn read.
TEST(ReadTableInAGame, AgreesWithTheGameAtEveryPromptAndTurn) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    driver::HeadlessGame game(seed);
    driver::PlayerDriver driver;
    driver.plan = driver::randomPlan(seed, game.platform);
    driver::attachDriver(game, driver);
    int prompts = 0;
    game.platform.setIdleHandler([&](HeadlessPlatform& platform) {
      if (atCommandPrompt(platform.presented)) {
        ++prompts;
        SCOPED_TRACE("prompt " + std::to_string(prompts) + "\n" + screenAsText(platform.presented));
        expectTableIsTheGames(game.g, readTable(platform.presented));
      }
      driver::answerAsDriver(game, driver);
    });
    int turnLooks = 0;
    game.platform.setPresentObserver([&](const ScreenSnapshot& cells) {
      if (!tableShown(cells)) return;
      int playing = readTable(cells).playing;
      if (playing == 0) return;
      ++turnLooks;
      EXPECT_EQ(playerName(game.g, playing), game.g.activePlayerName);
    });
    runToTheEnd(game, driver);
    EXPECT_GT(prompts, 10);
    EXPECT_GT(turnLooks, 100);
  }
}

// Over whole games, what the screens say anew: each turn's closing message
// once, however long the spinner ran and whatever was drawn meanwhile.
TEST(NewlySaidInAGame, EachTurnClosesOnceInWhatIsSaid) {
  for (std::uint64_t seed : {5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    driver::HeadlessGame game(seed);
    driver::PlayerDriver driver;
    driver.plan = driver::randomPlan(seed, game.platform);
    driver::attachDriver(game, driver);
    driver::TurnChecks checks;
    driver::attachTurnChecks(game, checks);
    ScreenReading before;
    int looks = 0;
    int closes = 0;
    int spoken = 0;
    game.platform.setPresentObserver([&](const ScreenSnapshot& cells) {
      ScreenReading now = readScreen(cells);
      for (const std::string& line : newlySaid(before, now)) {
        ++spoken;
        if (line.ends_with("'s turn is complete...")) ++closes;
      }
      before = now;
      ++looks;
    });
    runToTheEnd(game, driver);
    EXPECT_GT(checks.turns, 20);
    EXPECT_EQ(closes, checks.turns);
    EXPECT_LT(spoken * 10, looks) << "most looks (spinner steps above all) say nothing";
  }
}

// One hand of a game to 0 points, with the help page and the scoresheet
// asked for at the first prompt.
struct OneHand {
  driver::HeadlessGame game;
  driver::PlayerDriver driver;
  std::vector<std::string> options, help, sheetOnDemand, handEnd, sheetAfterHand;
  std::vector<std::string> expectedHandEnd, expectedSheet;
};

// What the end of the hand must read, from the records: who went out, then
// for each other player the line of its count and points, its cards and
// their points.
std::vector<std::string> recordedHandEnd(const GameState& g) {
  std::vector<std::string> lines = {
      playerName(g, g.currentPlayer) +
      " is out of cards and has won this hand. [ Strike any key... ]"};
  for (int p = 1; p <= 4; ++p) {
    if (p == g.currentPlayer) continue;
    int count = handCountOf(g, p);
    lines.push_back(playerName(g, p) + " has " + std::to_string(count) +
                    " card(s) remaining. Score = " + std::to_string(g.lastHandScore[p]));
    std::string names, points;
    for (int k = 1; k <= count; ++k) {
      names += (k > 1 ? ", " : "") + recordedName(g.hands[p][k]);
      points += (k > 1 ? " " : "") + std::to_string(cardPoints(cardFacts(g.hands[p][k]).face));
    }
    if (count > 0) lines.insert(lines.end(), {names, points});
  }
  return lines;
}

// Each player's row of the scoresheet, from the records.
std::vector<std::string> recordedSheetRows(const GameState& g) {
  std::vector<std::string> rows;
  for (int p = 1; p <= 4; ++p) {
    rows.push_back(playerName(g, p) + ": Score Forward " + std::to_string(g.scoreForward[p]) +
                   ", Last Hand " + std::to_string(g.lastHandScore[p]) + ", Total Score " +
                   std::to_string(g.totalScore[p]) + ".");
  }
  return rows;
}

void playOneHand(OneHand& run) {
  driver::HeadlessGame& game = run.game;
  game.platform.pointerDriverPresent = true;
  driver::DriverPlan& plan = run.driver.plan;
  plan.name = "Jo\r";
  plan.pauseAnswer = "1";
  plan.pointsAnswer = "0\r";
  plan.verifyAnswer = "n";
  plan.beepAnswer = "n";
  plan.mouseAnswer = "y";
  driver::attachDriver(game, run.driver);
  game.platform.setPauseObserver([&](HeadlessPlatform& platform, int seconds) {
    if (seconds == 4 && driver::rowHolds(platform.presented, 1, "Player's name"))
      run.options = readScreen(platform.presented).whole;
  });
  int step = 0;
  game.platform.setIdleHandler([&](HeadlessPlatform& platform) {
    const ScreenSnapshot& cells = platform.presented;
    ScreenReading reading = readScreen(cells);
    if (step == 0 && atCommandPrompt(cells)) {
      platform.typeKey(extendedKey(59));  // F1
      ++step;
    } else if (step == 1 && reading.kind == ScreenKind::help) {
      run.help = reading.whole;
      platform.typeKeys(" ");
      ++step;
    } else if (step == 2 && atCommandPrompt(cells)) {
      platform.typeKey(extendedKey(60));  // F2
      ++step;
    } else if (step == 3 && reading.kind == ScreenKind::scoresheet) {
      run.sheetOnDemand = reading.whole;
      run.expectedSheet = recordedSheetRows(game.g);
      platform.typeKeys(" ");
      ++step;
    } else if (step == 4 && driver::rowHolds(cells, 1, "is out of cards and has won this hand.")) {
      run.handEnd = reading.whole;
      run.expectedHandEnd = recordedHandEnd(game.g);
      ++step;
      driver::answerAsDriver(game, run.driver);
    } else if (step == 5 && reading.kind == ScreenKind::scoresheet) {
      run.sheetAfterHand = reading.whole;
      std::vector<std::string> rows = recordedSheetRows(game.g);
      run.expectedSheet.insert(run.expectedSheet.end(), rows.begin(), rows.end());
      ++step;
      driver::answerAsDriver(game, run.driver);
    } else {
      driver::answerAsDriver(game, run.driver);
    }
  });
  runToTheEnd(game, run.driver);
  EXPECT_EQ(step, 6);
}

TEST(ReadScreenInAGame, TheOptionsHelpScoresheetAndEndOfAHand) {
  OneHand run;
  playOneHand(run);
  const std::vector<std::string> options = {
      "Player's name : Jo",
      "Pause interval (1-9, seconds) : 1",
      "Number of points in game: 0",
      "Verify cards played? (Y/N) : n",
      "Beep when card is played? (Y/N) : n",
      "Parameters okay? (Y/N) : y",
      "Checking for mouse driver...",
      "Mouse driver version 6.26 detected...",
      "Do you wish the mouse to be active? (Y/N) : y",
      "Mouse is active - you may use the mouse and/or the keyboard...",
  };
  EXPECT_EQ(run.options, options);

  // The help page's two boxes each read down, the left one first, then the
  // scoring part and the title bar.
  const std::vector<std::string> help = {
      "Cards are cut at beginning of game",
      "to determine the first dealer. In",
      "subsequent hands, deal rotates to",
      "the left.",
      "At your turn, try to play a card",
      "by matching by number, color or",
      "word(s). If you are unable to",
      "play, use a Wild or Wild Draw 4",
      "card - otherwise draw a card. If",
      "still unable to play, you may have",
      "to pass. First player to play all",
      "cards in his hand wins the hand.",
      "H O W T O S C O R E",
      "Each game is played until one or more player(s) score equals or exceeds the",
      "number of points set in the opening parameter screen for number of points in",
      "each game (the default is 500). As each hand is played, the player who goes",
      "out receives zero points while all remaining players have the point values",
      "shown below added to their scores. The player with the lowest score when the",
      "points in each game value is reached wins the game.",
      "Points are levied against remaining cards as follows:",
      "Number cards ( 0 - 9 ) - face value",
      "Word cards (SKIP, DRAW 2, REVERSE) - 20 points",
      "Wild cards (WILD, WILD DRAW 4) - 50 points",
      "Try to play high point value cards first if possible, but remember - as in",
      "any strategy game, certain cards can be used to your advantage also! Don't",
      "forget to declare Kez before you play your second to the last card.",
      "Kez Version 1.00",
  };
  EXPECT_EQ(run.help, help);

  EXPECT_EQ(run.handEnd, run.expectedHandEnd);

  ASSERT_EQ(run.expectedSheet.size(), 8u);
  std::vector<std::string> onDemand = {"Kez Version 1.00", "Kez Scoresheet", "Game is 0 points"};
  onDemand.insert(onDemand.end(), run.expectedSheet.begin(), run.expectedSheet.begin() + 4);
  // A target of 0 counts as reached by totals of 0, by no one in particular.
  onDemand.insert(onDemand.end(),
                  {"0 points has been reached by with a score of 0...",
                   "Game has been won by Jo with a score of 0...", "[ Strike any key... ]"});
  EXPECT_EQ(run.sheetOnDemand, onDemand);
  ASSERT_GE(run.sheetAfterHand.size(), 9u);
  EXPECT_EQ(
      std::vector<std::string>(run.sheetAfterHand.begin() + 3, run.sheetAfterHand.begin() + 7),
      std::vector<std::string>(run.expectedSheet.begin() + 4, run.expectedSheet.end()));
  EXPECT_TRUE(run.sheetAfterHand[7].starts_with("0 points has been reached by "))
      << run.sheetAfterHand[7];
}

}  // namespace
}  // namespace kez
