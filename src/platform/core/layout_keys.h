// A key pressed on a keyboard of any layout, as the game reads it. The
// platform knows two things about the key: what its label types and where
// the key is; the game knows what it is asking for. So a key carries both
// of what the game may want, and the game's read asks for one or the other
// (Platform::readKey for commands and numbers, readTypedKey for a name):
//
// - as typed: what its label types, or nothing where code page 437 has no
//   such character;
// - as a command or a number: the same, except where the label types no
//   character that a command or a number could be. The number row of a
//   layout that types other characters there without Shift (the French
//   & é " ' and so on) gives its digits by the keys' places, as the PC's
//   scan codes did; the letter keys of a layout without Latin letters
//   (Russian, Greek) give the Latin letters of their places on a US
//   keyboard, so that Y, N, D, P, K, Q, B, G, R and X are where a US
//   keyboard has them. Shift and AltGr keep the characters they type.
//
// The terminal knows no places: its keys are the same both ways.
#pragma once

#include <string>

namespace kez {

struct PcKey {
  std::string typed;    // as its label types it
  std::string command;  // where the game wants a command or a number
};

// A key both ways alike: a key without a place, or one the rule leaves be.
PcKey sameBothWays(std::string key);

// Where a key is on the keyboard, by the character a US keyboard types
// there: '0' to '9' for the number row, 'a' to 'z' for the letter keys,
// 0 for any other key. With the modifiers held that change what it types.
struct KeyPlace {
  char us = 0;
  bool shift = false;
  bool altGraph = false;
};

// The key whose label typed `typed` (one character, 0 for none) at `place`.
PcKey pcKeyOfPress(char32_t typed, KeyPlace place);

}  // namespace kez
