#include "driver/player_driver.h"

#include <string_view>

#include "cards/model/card.h"
#include "cards/rules.h"
#include "driver/screen_rows.h"
#include "screen/input.h"
#include "screen/scoresheet.h"

namespace kez::driver {

namespace {

struct Turn {
  HeadlessGame& game;
  PlayerDriver& driver;
  HeadlessPlatform& platform;

  const GameState& g() const { return game.g; }
  // The questions and screens the driver knows are all in plain ASCII, which
  // reads the same in the screen's CP437.
  bool rowHas(int r, std::string_view text) const { return rowHolds(platform.presented, r, text); }
  bool rowStarts(int r, std::string_view text) const {
    return rowStartsWith(platform.presented, r, text);
  }

  double chance() {
    std::uint64_t z = (driver.random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
  }
  int pick(int n) { return static_cast<int>(chance() * n); }

  bool clickNow() {
    double p = driver.plan.clickChance;
    return g().mouseActive != no && p > 0 && (p >= 1.0 || chance() < p);
  }

  void dismiss() {
    if (clickNow()) {
      platform.click(12, 40);
    } else {
      platform.typeKey(" ");
    }
  }

  void answerYes() {
    if (clickNow()) {
      platform.click(22, 60);
    } else {
      platform.typeKey(chance() < 0.5 ? "y" : "Y");
    }
  }

  void answerOptions() {
    const DriverPlan& plan = driver.plan;
    struct Question {
      int row;
      const char* prompt;
      const std::string* answer;
    };
    const std::string confirm = "y";
    const Question questions[] = {
        {17, " Do you wish the mouse to be active? (Y/N) : ", &plan.mouseAnswer},
        {11, "           Parameters okay? (Y/N) : ", &confirm},
        {9, "  Beep when card is played? (Y/N) : ", &plan.beepAnswer},
        {7, "       Verify cards played? (Y/N) : ", &plan.verifyAnswer},
        {5, "          Number of points in game: ", &plan.pointsAnswer},
        {3, "    Pause interval (1-9, seconds) : ", &plan.pauseAnswer},
        {1, "                    Player's name : ", &plan.name},
    };
    for (const Question& q : questions) {
      if (rowStarts(q.row, q.prompt)) {
        platform.typeKeys(*q.answer);
        return;
      }
    }
  }

  void answerAnotherGame() {
    DriverLog& log = driver.log;
    ++log.gamesCompleted;
    if (log.gamesCompleted < driver.plan.gamesToPlay) {
      driver.lastGameStarted = log.gamesCompleted == driver.plan.gamesToPlay - 1;
      answerYes();
    } else if (clickNow()) {
      platform.click(22, 66);
    } else {
      platform.typeKey("n");
    }
  }

  // The colour Player 1 holds most of, so the wild card helps the hand. A
  // tie goes to a random one of the tied colours, or, with the computer's
  // strategy, to the first in the order Blue, Green, Red, Yellow.
  int favouriteColour() {
    int tally[5] = {0, 0, 0, 0, 0};
    for (int k = 1; k <= g().handCount1; ++k) {
      int colour = cardFacts(g().hands[1][k]).color;
      if (colour >= 1 && colour <= 4) ++tally[colour];
    }
    bool strategy = driver.plan.computerStrategy;
    int best = strategy ? 1 : 1 + pick(4);
    for (int colour = 1; colour <= 4; ++colour) {
      if (tally[colour] > tally[best]) best = colour;
    }
    if (strategy && tally[best] == 0) best = 1 + pick(4);
    return best;
  }

  // The card the computer players' searches would choose among the playable
  // ones: of the best colour and matching, then any match, then a wild card;
  // each search from the last card down.
  int strategyChoice(const std::vector<int>& playable) {
    int best = favouriteColour();
    auto matches = [&](int k) {
      DecodedCard c = cardFacts(g().hands[1][k]);
      return c.color == g().currentColor || c.face == g().currentValue;
    };
    for (auto it = playable.rbegin(); it != playable.rend(); ++it) {
      if (cardFacts(g().hands[1][*it]).color == best && matches(*it)) return *it;
    }
    for (auto it = playable.rbegin(); it != playable.rend(); ++it) {
      if (matches(*it)) return *it;
    }
    return playable.back();
  }

  void chooseColour() {
    static const char* keys[] = {"", "B", "G", "R", "Y"};
    static const int patchRow[] = {0, 20, 20, 23, 23};
    static const int patchColumn[] = {0, 72, 77, 72, 77};
    int colour = favouriteColour();
    if (clickNow()) {
      ++driver.log.coloursByClick;
      platform.click(patchRow[colour], patchColumn[colour]);
    } else {
      ++driver.log.coloursByKey;
      platform.typeKey(chance() < 0.5 ? keys[colour]
                                      : std::string(1, static_cast<char>(keys[colour][0] + 32)));
    }
  }

  void typeCardNumber(int k) {
    if (clickNow()) {
      ++driver.log.cardsByClick;
      platform.click(16, 4 * k - 1);
    } else if (g().handCount1 >= 10) {
      platform.typeKey(std::string(1, static_cast<char>('0' + k / 10)));
      platform.typeKey(std::string(1, static_cast<char>('0' + k % 10)));
    } else {
      platform.typeKey(std::string(1, static_cast<char>('0' + k)));
    }
  }

  // Whether to declare Kez now: due with two cards and something to lay.
  bool declareNow(bool canPlay) {
    DriverLog& log = driver.log;
    if (g().handCount1 != 2 || g().kezDeclared != no || !canPlay) return false;
    if (log.forgottenDeclarations < driver.plan.forgetFirstDeclarations) {
      ++log.forgottenDeclarations;
      return false;
    }
    return chance() < driver.plan.declareChance;
  }

  void playTurn() {
    DriverLog& log = driver.log;
    ++log.prompts;
    if (driver.plan.quitAtFirstPromptOfLastGame && driver.lastGameStarted) {
      log.quit = true;
      platform.typeKey(chance() < 0.5 ? "q" : "Q");
      return;
    }
    std::vector<int> playable;
    for (int k = 1; k <= g().handCount1; ++k) {
      if (judgePlay(g(), 1, g().hands[1][k]) == PlayVerdict::playable) playable.push_back(k);
    }
    if (declareNow(!playable.empty())) {
      ++log.declarations;
      platform.typeKey(clickNow() ? "K" : "k");
      return;
    }
    if (!playable.empty()) {
      ++log.cardsPlayed;
      typeCardNumber(
          driver.plan.computerStrategy
              ? strategyChoice(playable)
              : playable[static_cast<std::size_t>(pick(static_cast<int>(playable.size())))]);
    } else if (g().humanHasDrawn == no && g().handCount1 < drawLimit) {
      ++log.draws;
      if (clickNow()) {
        platform.click(chance() < 0.5 ? 10 : 20, chance() < 0.5 ? 35 : 47);
      } else {
        platform.typeKey("d");
      }
    } else {
      ++log.passes;
      if (clickNow()) {
        platform.click(5, 50, rightButtonBit);
      } else {
        platform.typeKey("p");
      }
    }
  }

  void noteOverlay() {
    DriverLog& log = driver.log;
    if (g().currentPlayer == 1 || g().inputContext != noInputContext) return;
    if (rowStarts(1, "A:\\>")) ++log.bossScreensInComputerTurns;
    if (rowHas(9, "H O W   T O   S C O R E")) ++log.helpPagesInComputerTurns;
    if (rowHas(7, "Kez  Scoresheet") && g().scoresheetMode == onDemandSheet)
      ++log.scoresheetsInComputerTurns;
  }

  void answer() {
    DriverLog& log = driver.log;
    noteOverlay();
    if (++log.answers > driver.plan.maxAnswers) return;
    if (platform.waitingFor == "a key to end a pause of 0 seconds") {
      platform.typeKey("~");
    } else if (rowStarts(1, "A:\\>") || rowHas(9, "H O W   T O   S C O R E") ||
               rowHas(1, "[ Strike any key... ]") || rowHas(24, "[ Strike any key... ]")) {
      dismiss();
    } else if (rowStarts(1, "                    Player's name : ")) {
      answerOptions();
    } else if (rowHas(22, "Play another game?")) {
      answerAnotherGame();
    } else if (rowHas(22, ", new color will be ") ||
               rowHas(22, ", do you want to play this card? (Y/N) -->")) {
      answerYes();
    } else if (rowHas(22, ", select new color ")) {
      chooseColour();
    } else if (rowHas(20, ", please play a card (")) {
      playTurn();
    } else {
      log.problems.push_back("no question the driver knows is open:\n" +
                             screenAsText(platform.presented));
    }
  }
};

}  // namespace

DriverPlan randomPlan(std::uint64_t seed, HeadlessPlatform& platform) {
  std::uint64_t r = seed * 2654435761u + 17;
  auto roll = [&r](int n) {
    r = r * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((r >> 33) % static_cast<std::uint64_t>(n));
  };
  platform.pointerDriverPresent = roll(2) == 0;
  DriverPlan plan;
  plan.seed = seed + 1000;
  plan.name = "\r";
  if (roll(3) != 0) {
    plan.name = "Tester";
    plan.name += static_cast<char>('A' + roll(26));
    plan.name += '\r';
  }
  plan.pauseAnswer = std::string(1, static_cast<char>('0' + roll(10)));
  plan.pointsAnswer = std::to_string(roll(4) * 60) + "\r";
  auto yesOrNo = [&roll] { return std::string(1, roll(2) == 0 ? 'y' : 'n'); };
  plan.verifyAnswer = yesOrNo();
  plan.beepAnswer = yesOrNo();
  plan.mouseAnswer = yesOrNo();
  plan.clickChance = roll(3) * 0.4;
  plan.declareChance = roll(4) / 3.0;
  plan.gamesToPlay = 1 + roll(2);
  return plan;
}

void attachDriver(HeadlessGame& game, PlayerDriver& driver) {
  driver.random = driver.plan.seed * 0x2545F4914F6CDD1Dull + 1;
  game.platform.setIdleHandler(
      [&game, &driver](HeadlessPlatform&) { answerAsDriver(game, driver); });
}

void answerAsDriver(HeadlessGame& game, PlayerDriver& driver) {
  Turn{game, driver, game.platform}.answer();
}

}  // namespace kez::driver
