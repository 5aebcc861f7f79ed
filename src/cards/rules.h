// The rules both kinds of turn apply: turn order, the legality of a play,
// the effects of a played card, and the penalty for a missing Kez.
#pragma once

#include "game_state.h"

namespace kez {

// Advances player one step in the direction: Left 4 -> 1, Right 1 -> 4.
void nextPlayer(const int& direction, int& player);

// Decodes the top card of the discard pile into currentValue and
// currentColor; chosenColor, when not 0, is the colour in force.
void computeColorInForce(GameState& g);

enum class PlayVerdict { playable, refused, refusedHoldsCurrentColor };

// Whether the card may be laid by the holder of the given hand row against
// currentColor and currentValue: a Wild always; a Wild Draw Four only when the
// hand holds no card of currentColor; otherwise a match by colour or face.
PlayVerdict judgePlay(const GameState& g, int row, CardId card);

// Whether the hand row holds a card of currentColor.
bool holdsColor(const GameState& g, int row, int color);

// Clears what a normal turn starts without: the Kez declaration, the pending
// Skip, Draw Two and Wild Draw Four, and reversePlayed.
void clearTurnFlags(GameState& g);

// Sets the pending flags and reversePlayed from the face of the card laid;
// chosenColor is kept only for a Wild or Wild Draw Four.
void recordPlayEffects(GameState& g, int face);

// Turns the direction when a Reverse was laid, shows it, clears reversePlayed.
void applyReverse(GameState& g);

// "New color is " and the colour word in its colour, at row 23, column 3.
void announceNewColor(GameState& g);

// Whether a forced or penalty draw (or a draw of Player 1) may give one more
// card to a hand holding count cards: fewer than 18.
bool belowDrawLimit(int count);

}  // namespace kez
