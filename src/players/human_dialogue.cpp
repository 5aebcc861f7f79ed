#include "players/human_dialogue.h"

#include "mouse/mouse.h"
#include "screen/console.h"
#include "screen/input.h"
#include "screen/table.h"

namespace kez {

void writeInColor(GameState& g, int foreground, std::string_view text) {
  setColor(g, foreground, palette::blue);
  write(g, text);
}

void writeKeyWords(GameState& g, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) {
    writeInColor(g, palette::lightMagenta, word.substr(0, 1));
    writeInColor(g, palette::white, word.substr(1));
  }
}

void refusePlay(GameState& g, std::string_view reply) {
  hidePointer(g);
  clearMessageRow(g, 22);
  writeAt(g, 22, 3, reply);
  pause(g, g.pauseSeconds);
}

void drawYesNoButtons(GameState& g) {
  if (g.mouseActive == no) return;
  setColor(g, palette::white, palette::lightMagenta);
  writeAt(g, 22, 59, " Yes ");
  setNormalColor(g);
  write(g, " ");
  setColor(g, palette::white, palette::lightMagenta);
  write(g, " No  ");
  setNormalColor(g);
}

std::string awaitAnswer(GameState& g, int context,
                        std::initializer_list<std::string_view> answers) {
  for (;;) {
    g.inputContext = context;
    readInput(g);
    g.inputContext = noInputContext;
    if (g.lastKey.empty()) continue;  // most polls find no key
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
