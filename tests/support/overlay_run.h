// Running a screen that waits for Player 1 and answering each of its waits
// in turn, with the screen shown at every wait kept for comparison.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "driver/headless_game.h"
#include "game_state.h"

namespace kez::test {

// One answer to a wait: a key, or a click of the given buttons at a cell.
struct Answer {
  std::string key;
  int row = 0;
  int column = 0;
  int buttons = 0;
};

Answer keyAnswer(std::string key);
Answer clickAnswer(int row, int column, int buttons = 1);

struct WaitRun {
  // The screen shown at each wait: screens[i] is the one answered by
  // answers[i]; one more is kept when the run waited again after the last.
  std::vector<ScreenSnapshot> screens;
  bool endedWaiting = false;  // the run was still waiting when the answers ran out
};

// Runs the routine, scripting the next answer whenever it waits with
// nothing scripted. A routine that keeps waiting after the last answer is
// stopped there.
WaitRun answerWaits(driver::HeadlessGame& game, const std::vector<Answer>& answers,
                    const std::function<void()>& routine);

// Polls readInput until the run is stopped, keeping every non-empty result.
std::function<void()> pollInputInto(GameState& g, std::vector<std::string>& results);

// A table in play: every area drawn with cards and counts, Player 1's hand
// of seven, the blinking turn marker of Player 3 and a prompt in the
// message area.
void drawSampleTable(GameState& g);

}  // namespace kez::test
