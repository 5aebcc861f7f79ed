#include "support/scripted_turn.h"

#include "cards/model/card.h"
#include "cards/model/piles.h"
#include "mouse/mouse.h"
#include "platform/core/cp437.h"
#include "platform/headless/headless_platform.h"
#include "players/human_turn.h"
#include "screen/console.h"
#include "screen/hands_view.h"
#include "screen/status.h"
#include "screen/table.h"

namespace kez::test {

Step key(std::string k) { return Step{std::move(k), 0, 0}; }
Step clickOn(int row, int column) { return Step{"", row, column}; }

std::vector<Step> placeKeys(int place, int count) {
  if (count < 10) return {key(std::to_string(place))};
  return {key(std::string(1, static_cast<char>('0' + place / 10))),
          key(std::string(1, static_cast<char>('0' + place % 10)))};
}

static CardId colouredCard(int color, int position) { return 25 * (color - 1) + position; }

CardId numberCard(int color, int face) { return colouredCard(color, face == 0 ? 10 : face); }
CardId drawTwoCard(int color) { return colouredCard(color, 20); }
CardId reverseCard(int color) { return colouredCard(color, 22); }
CardId skipCard(int color) { return colouredCard(color, 24); }

std::vector<CardId> unmatchedNumberCards(CardId top, int count) {
  DecodedCard against = cardFacts(top);
  std::vector<CardId> cards;
  for (CardId card = 1; card <= 100 && static_cast<int>(cards.size()) < count; ++card) {
    DecodedCard facts = cardFacts(card);
    if (facts.face <= 9 && facts.color != against.color && facts.face != against.face) {
      cards.push_back(card);
    }
  }
  return cards;
}

// Takes one given card out of the stock.
static void takeFromStock(GameState& g, CardId card) {
  for (int i = 1; i <= g.stockCount; ++i) {
    if (g.stock[i] != card) continue;
    for (int j = i; j < g.stockCount; ++j) g.stock[j] = g.stock[j + 1];
    g.stock[g.stockCount--] = 0;
    return;
  }
}

TurnTable::TurnTable(const std::vector<CardId>& hand, CardId top) {
  shuffleStock(g);
  takeFromStock(g, top);
  pushDiscard(g, top);
  for (CardId card : hand) {
    takeFromStock(g, card);
    addToHand(g, 1, card);
  }
  for (int player = 2; player <= 4; ++player) {
    for (int i = 0; i < 7; ++i) addToHand(g, player, takeStockTop(g));
  }
  g.playerName = "Ann";
  g.pauseSeconds = 0;
  g.verifyPlays = no;
  g.beepOnPlay = no;
  g.mouseActive = no;
  g.currentPlayer = 1;
  g.direction = leftDirection;
  g.chosenColor = 0;
  g.redrawHumanHand = yes;
  redraw();
}

void TurnTable::useMouse() {
  game.platform.pointerDriverPresent = true;
  detectMouse(g);
}

void TurnTable::redraw() {
  drawTable(g, normalForeground, normalBackground);
  drawStatus(g);
  sortAndShowHands(g);
}

int TurnTable::placeOf(CardId card) const {
  for (int place = 1; place <= g.handCount1; ++place) {
    if (g.hands[1][place] == card) return place;
  }
  return 0;
}

std::string TurnTable::playTurn(std::vector<Step> steps) {
  script.assign(steps.begin(), steps.end());
  game.platform.setIdleHandler([this](HeadlessPlatform& platform) {
    waits.push_back({g.inputContext, g.console.cells, platform.pointerIsShown});
    if (g.inputContext == noInputContext) {
      platform.typeKey("~");  // a key no question takes, to end the pause
      return;
    }
    if (script.empty()) return;
    Step step = script.front();
    script.pop_front();
    if (step.row != 0) {
      platform.click(step.row, step.column);
    } else {
      platform.typeKey(step.key);
    }
  });
  return runHeadless(game.platform, [&] { humanTurn(g); }).why;
}

std::string trimmedCells(const ScreenSnapshot& screen, int row, int first, int last) {
  std::string text;
  std::size_t kept = 0;
  for (int column = first; column <= last; ++column) {
    int character = screen[static_cast<std::size_t>(((row - 1) * screenColumns + column - 1) * 2)];
    text += cp437ToUtf8(character);
    if (character != ' ') kept = text.size();
  }
  text.resize(kept);
  return text;
}

int attributeIn(const ScreenSnapshot& screen, int row, int column) {
  return screen[static_cast<std::size_t>(((row - 1) * screenColumns + column - 1) * 2 + 1)];
}

std::vector<std::string> TurnTable::atPauses(int row) const {
  std::vector<std::string> rows;
  for (const Wait& wait : waits) {
    if (wait.context == noInputContext) rows.push_back(trimmedCells(wait.screen, row, 3, 70));
  }
  return rows;
}

std::vector<Wait> TurnTable::waitsIn(int context) const {
  std::vector<Wait> found;
  for (const Wait& wait : waits) {
    if (wait.context == context) found.push_back(wait);
  }
  return found;
}

}  // namespace kez::test
