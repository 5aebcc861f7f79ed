// The pieces of Player 1's dialogue in the message area that the turn and
// the playing of a card share: the words of a choice, the refusal of a
// play, the yes/no buttons, and reading an answer through the input reader.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "game_state.h"

namespace kez {

// Writes text at the current position in a colour on blue.
void writeInColor(GameState& g, int foreground, std::string_view text);

// Writes the words of a choice at the current position, each with its first
// letter, the key that chooses it, in light magenta and the rest in white.
void writeKeyWords(GameState& g, std::initializer_list<std::string_view> words);

// Refuses a play: blanks row 22, writes the reply from column 3 and pauses.
// The turn then goes back to its prompt.
void refusePlay(GameState& g, std::string_view reply);

// With the mouse in use, the " Yes " and " No  " buttons at row 22, column 59.
void drawYesNoButtons(GameState& g);

// Reads the input in the given context (screen/input.h) until it returns
// one of the answers, and returns that answer. The context is set just for
// each read.
std::string awaitAnswer(GameState& g, int context, std::initializer_list<std::string_view> answers);

// Shows the pointer and waits for Y or N; true for Y.
bool askYesNo(GameState& g);

}  // namespace kez
