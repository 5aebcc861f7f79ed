// Player 1's turn played from a script on the headless platform: a table
// laid out with a chosen hand and top card, and a driver that answers each
// wait of the game with the next scripted key or click and keeps the screen
// and the pointer state of every wait.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "driver/headless_game.h"
#include "game_state.h"
#include "screen/input.h"

namespace kez::test {

// One answer of the script: a key (one character, or NUL + scan code), or a
// left click on a cell when row is not 0.
struct Step {
  std::string key;
  int row = 0;
  int column = 0;
};

Step key(std::string k);
Step clickOn(int row, int column);

// The keys that name the card at a place of a hand of count cards: one digit
// below ten cards, two from ten on.
std::vector<Step> placeKeys(int place, int count);

// What the game showed while it waited.
struct Wait {
  int context = noInputContext;  // inputContext: noInputContext for a pause
  ScreenSnapshot screen{};
  bool pointerShown = false;
};

// Card ids by colour and face.
CardId numberCard(int color, int face);
CardId drawTwoCard(int color);
CardId reverseCard(int color);
CardId skipCard(int color);
constexpr CardId wildCard = 101;
constexpr CardId wildDrawFourCard = 105;

// Number cards (0 to 9) that match neither the colour nor the face of the
// given card, lowest id first.
std::vector<CardId> unmatchedNumberCards(CardId top, int count);

// A table ready for Player 1's normal turn: the stock shuffled, the top card
// on the discard pile, Player 1 holding the hand and Players 2 to 4 seven
// cards each; drawn, with the hands sorted and shown. Player 1 is "Ann",
// pauses last until a key, no verification, no beep, no mouse.
struct TurnTable {
  driver::HeadlessGame game;
  GameState& g = game.g;
  std::deque<Step> script;
  std::vector<Wait> waits;

  TurnTable(const std::vector<CardId>& hand, CardId top);
  TurnTable(const TurnTable&) = delete;
  TurnTable& operator=(const TurnTable&) = delete;

  // Turns the mouse on (and redraws nothing).
  void useMouse();

  // Redraws the table, status and hands after the test changed the position.
  void redraw();

  // The place of a card in Player 1's (sorted) hand, 0 when not held.
  int placeOf(CardId card) const;

  // Plays humanTurn with the script. Returns "" when the turn ended, or the
  // reason the script ran out.
  std::string playTurn(std::vector<Step> steps);

  // Columns 3 to 70 of a row, trailing blanks dropped, at every pause.
  std::vector<std::string> atPauses(int row) const;

  // The waits in a context.
  std::vector<Wait> waitsIn(int context) const;
};

// Columns first to last of a row of a screen, trailing blanks dropped.
std::string trimmedCells(const ScreenSnapshot& screen, int row, int first, int last);

// The attribute of a cell of a screen.
int attributeIn(const ScreenSnapshot& screen, int row, int column);

}  // namespace kez::test
