#include "players/human_dialogue.h"

#include "mouse/mouse.h"
#include "screen/console.h"
#include "screen/input.h"

namespace kez {

void writeInColor(GameState& g, int foreground, std::string_view text) {
  setColor(g, foreground, 1);
  write(g, text);
}

void blankMessageRow(GameState& g, int row) {
  setColor(g, 1, 1);
  writeAt(g, row, 3, std::string(68, ' '));
  setColor(g, 15, 1);
}

void refusePlay(GameState& g, std::string_view reply) {
  hidePointer(g);
  blankMessageRow(g, 22);
  writeAt(g, 22, 3, reply);
  pause(g, g.pauseSeconds);
}

void drawYesNoButtons(GameState& g) {
  if (g.mouseActive == no) return;
  setColor(g, 15, 13);
  writeAt(g, 22, 59, " Yes ");
  setColor(g, 15, 1);
  write(g, " ");
  setColor(g, 15, 13);
  write(g, " No  ");
  setColor(g, 15, 1);
}

std::string awaitAnswer(GameState& g, int context, std::initializer_list<std::string_view> answers) {
  for (;;) {
    g.inputContext = context;
    readInput(g);
    g.inputContext = noInputContext;
    for (std::string_view answer : answers) {
      if (g.lastKey == answer) return g.lastKey;
    }
  }
}

bool askYesNo(GameState& g) {
  showPointer(g);
  return awaitAnswer(g, yesNoContext, {"Y", "N"}) == "Y";
}

}  // namespace kez
