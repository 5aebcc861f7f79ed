// The table's fixed parts: the player labels, the pile and status labels,
// the help and scores buttons and the framed message area.
#pragma once

#include "game_state.h"

namespace kez {

// Clears the screen and draws the fixed parts of the table: button box,
// player labels, pile and status labels and the message frame. No cards and
// no counts.
void drawTable(GameState& g, int foreground, int background);

// Blanks rows 19 to 25 and draws the double-line message frame.
void drawMessageFrame(GameState& g, int foreground, int background);

// Blanks rows 20 to 24, columns 2 to 79, and leaves white on blue set.
void clearMessageArea(GameState& g);

// Blanks columns 3 to 70 of one row of the message area, where its messages
// stand (the card place from column 71 stays), and leaves white on blue set.
void clearMessageRow(GameState& g, int row);

}  // namespace kez
