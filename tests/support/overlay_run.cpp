/*
 * Runs a waiting screen on the headless platform and feeds it scripted keys and clicks. An idle
 * handler is called at each wait, stores the screen and scripts the next answer, so screens and
 * answers share an index.
 */
#include "support/overlay_run.h"

#include <utility>

#include "screen/console.h"
#include "screen/input.h"
#include "support/card_setup.h"
#include "support/whole_table.h"

namespace kez::test {

Answer keyAnswer(std::string key) {
  Answer a;
  a.key = std::move(key);
  return a;
}

Answer clickAnswer(int row, int column, int buttons) {
  Answer a;
  a.row = row;
  a.column = column;
  a.buttons = buttons;
  return a;
}

WaitRun answerWaits(driver::HeadlessGame& game, const std::vector<Answer>& answers,
                    const std::function<void()>& routine) {
  WaitRun run;
  std::size_t next = 0;
  game.platform.setIdleHandler([&](HeadlessPlatform& p) {
    run.screens.push_back(p.presented);
    // Scripting nothing here leaves the routine waiting, and that ends the run.
    if (next >= answers.size()) return;
    const Answer& a = answers[next++];
    if (a.buttons != 0) {
      p.click(a.row, a.column, a.buttons);
    } else {
      p.typeKey(a.key);
    }
  });
  run.endedWaiting = runHeadless(game.platform, routine).end != HeadlessEnd::returned;
  // The handler refers to locals of this function, so it must be removed before they go away.
  game.platform.setIdleHandler(nullptr);
  return run;
}

std::function<void()> pollInputInto(GameState& g, std::vector<std::string>& results) {
  return [&g, &results] {
    // The loop has no exit of its own; g and results must outlive the run.
    for (;;) {
      readInput(g);
      if (!g.lastKey.empty()) results.push_back(g.lastKey);
    }
  };
}

void drawSampleTable(GameState& g) {
  setHand(g, 1, {3, 30, 57, 88, 101, 24, 70});
  setHand(g, 2, {5, 6, 7, 8});
  setHand(g, 3, {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42});
  setHand(g, 4, {105});
  setDiscardPile(g, {60, 12});
  // Comes after the hands and the discard pile: 24 cards in hands and 2 discarded leave 82 for the
  // stock.
  stackStock(g, {});
  g.direction = rightDirection;
  setNormalColor(g);
  drawWholeTable(g);
  setColor(g, blinking(palette::lightRed), palette::blue);
  writeAt(g, 7, 40, cp437(207));
  setNormalColor(g);
  writeAt(g, 20, 3, "Your turn: card number, Draw, Pass, Kez or Quit");
  g.currentPlayer = 3;
}

}  // namespace kez::test
