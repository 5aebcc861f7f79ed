// The table read back from its cells alone, area by area at the places it
// is drawn at (table_layout.h): what the message area says, Player 1's
// hand, the piles, the direction and the colour in force, each computer
// player's count and whose turn marker shows. Only what the screen shows
// is read; the game's state behind it is not looked at.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/cells.h"
#include "screen/card_reading.h"

namespace kez {

// One line the screen says, with the place it stands at (its row, or an
// order of its own) to tell a changed line from a new one.
struct SaidLine {
  int key = 0;
  std::string text;
};

struct HandCardSight {
  int number = 0;  // the position label above the card, 0 when there is none
  CardSight card;
};

struct ComputerSight {
  int count = -1;  // -1 where no count shows
  CardSight card;
  bool playing = false;  // its turn marker shows
};

struct TableReading {
  std::vector<SaidLine> messages;  // each row of the message area that holds text
  std::vector<HandCardSight> hand;
  int handCount = -1;
  CardSight discard;
  int discardCount = -1;
  CardSight stock;
  int stockCount = -1;
  std::string direction;                     // the direction label and value, "Direction is Left"
  std::string colorInForce;                  // the colour label and value, "Current color is Red"
  std::array<ComputerSight, 5> computers{};  // by player, 2 to 4
  int playing = 0;                           // the player whose marker shows, 0 for none
};

// Whether the cells show the table: its message frame and button box.
bool tableShown(const ScreenSnapshot& cells);

TableReading readTable(const ScreenSnapshot& cells);

// The message area's lines, a card shown in its card place said after the
// text of the card place's middle row; the spinner left out.
std::vector<SaidLine> messageLines(const ScreenSnapshot& cells);

// The table as lines of text: the messages, then Player 1's hand as
// numbered cards, the discard pile and the colour in force, the deck and the
// direction, the computer players' counts and whose turn it is.
std::vector<std::string> tableLines(const TableReading& table);

}  // namespace kez
