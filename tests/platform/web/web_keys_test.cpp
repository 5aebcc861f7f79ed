#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/pc_keys.h"

namespace kez {
namespace {

struct KeyCase {
  const char* what;
  WebKey key;
  std::string expected;
};

std::string plain(char c) { return std::string(1, c); }

// The page's key events and what the game reads for them; the scan codes
// are the PC's own, written out.
const KeyCase keyCases[] = {
    {"a letter as typed", {"d", "KeyD"}, "d"},
    {"a capital with Shift", {"D", "KeyD", true}, "D"},
    {"a digit", {"7", "Digit7"}, "7"},
    {"Space", {" ", "Space"}, " "},
    {"Enter", {"Enter", "Enter"}, "\r"},
    {"the keypad's Enter", {"Enter", "NumpadEnter"}, "\r"},
    {"Backspace", {"Backspace", "Backspace"}, "\b"},
    {"Escape", {"Escape", "Escape"}, "\x1b"},
    {"Tab", {"Tab", "Tab"}, "\t"},
    {"Shift-Tab", {"Tab", "Tab", true}, extendedKey(15)},
    {"F1", {"F1", "F1"}, extendedKey(59)},
    {"F2", {"F2", "F2"}, extendedKey(60)},
    {"F10 (scan code 68, the game's D)", {"F10", "F10"}, extendedKey(68)},
    {"Shift-F5", {"F5", "F5", true}, extendedKey(88)},
    {"Alt-F1", {"F1", "F1", false, true}, extendedKey(104)},
    {"F11", {"F11", "F11"}, extendedKey(133)},
    {"Shift-F12", {"F12", "F12", true}, extendedKey(136)},
    {"Down (the game's P)", {"ArrowDown", "ArrowDown"}, extendedKey(80)},
    {"Up", {"ArrowUp", "ArrowUp"}, extendedKey(72)},
    {"Left", {"ArrowLeft", "ArrowLeft"}, extendedKey(75)},
    {"Right", {"ArrowRight", "ArrowRight"}, extendedKey(77)},
    {"Page Down", {"PageDown", "PageDown"}, extendedKey(81)},
    {"Home", {"Home", "Home"}, extendedKey(71)},
    {"Delete", {"Delete", "Delete"}, extendedKey(83)},
    {"the keypad's 5 without Num Lock", {"Clear", "Numpad5"}, extendedKey(76)},
    {"Alt-Left", {"ArrowLeft", "ArrowLeft", false, true}, extendedKey(155)},
    {"Alt-D by the key's place", {"d", "KeyD", false, true}, extendedKey(32)},
    {"Alt-D where the layout types another letter", {"∂", "KeyD", false, true}, extendedKey(32)},
    {"Alt-1", {"1", "Digit1", false, true}, extendedKey(120)},
    {"Alt-=", {"=", "Equal", false, true}, extendedKey(131)},
    {"'?' as typed: the platform core makes it F1", {"?", "Slash", true}, plain('?')},
    {"é as its CP437 character", {"é", "KeyE"}, plain('\x82')},
    {"ñ as its CP437 character", {"ñ", "KeyN"}, plain('\xa4')},
};

TEST(WebKeys, GivesTheKeysAsThePcKeyboardDoes) {
  for (const KeyCase& c : keyCases) {
    EXPECT_EQ(pcKeyOf(c.key), c.expected) << c.what;
  }
}

// The number row as the layouts type it: where a key types no digit without
// Shift or AltGr, its place gives the digit; Shift and AltGr keep the
// characters they type.
const KeyCase numberRowCases[] = {
    {"French, the first key: &", {"&", "Digit1"}, "1"},
    {"French, the second: é", {"é", "Digit2"}, "2"},
    {"French, the third: a double quote", {"\"", "Digit3"}, "3"},
    {"French, the fourth: an apostrophe", {"'", "Digit4"}, "4"},
    {"French, the fifth: a parenthesis", {"(", "Digit5"}, "5"},
    {"French, the sixth: a minus", {"-", "Digit6"}, "6"},
    {"French, the seventh: è", {"è", "Digit7"}, "7"},
    {"French, the eighth: an underscore", {"_", "Digit8"}, "8"},
    {"French, the ninth: ç", {"ç", "Digit9"}, "9"},
    {"French, the tenth: à", {"à", "Digit0"}, "0"},
    {"French with Caps Lock: É", {"É", "Digit2"}, "2"},
    {"French with Shift: the digit as typed", {"1", "Digit1", true}, "1"},
    {"US and German: the digit", {"1", "Digit1"}, "1"},
    {"a digit the layout types there stands as typed", {"7", "Digit1"}, "7"},
    {"US with Shift: the sign as typed", {"!", "Digit1", true}, "!"},
    {"German with Shift: the sign as typed", {"\"", "Digit2", true}, "\""},
    {"French AltGr with é's key: a tilde", {"~", "Digit2", false, false, true}, "~"},
    {"French AltGr with à's key: an at sign", {"@", "Digit0", false, false, true}, "@"},
    {"German AltGr with the seventh key: a brace", {"{", "Digit7", false, false, true}, "{"},
    {"German AltGr with the second key: ²", {"²", "Digit2", false, false, true}, plain('\xfd')},
    {"left Alt with the first key: Alt-1", {"&", "Digit1", false, true}, extendedKey(120)},
    {"the keypad's 1 is no number-row key", {"1", "Numpad1"}, "1"},
    {"nor is the keypad's End", {"End", "Numpad1"}, extendedKey(79)},
    {"a minus elsewhere stays a minus", {"-", "Minus"}, "-"},
    {"a dead key on the row: nothing", {"Dead", "Digit2"}, ""},
};

TEST(WebKeys, TheNumberRowGivesDigitsByPlaceWhereTheLayoutTypesOthers) {
  for (const KeyCase& c : numberRowCases) {
    EXPECT_EQ(pcKeyOf(c.key), c.expected) << c.what;
  }
}

// Keys the PC keyboard has no code for reach the game as nothing.
const KeyCase noKeyCases[] = {
    {"a lone Shift", {"Shift", "ShiftLeft", true}, ""},
    {"a dead key", {"Dead", "BracketLeft"}, ""},
    {"a media key", {"AudioVolumeUp", "AudioVolumeUp"}, ""},
    {"a character CP437 cannot show", {"€", "KeyE"}, ""},
    {"a character beyond 16 bits", {"😀", ""}, ""},
    {"Alt with a key that has no Alt code", {"Enter", "Enter", false, true}, ""},
    {"F13", {"F13", "F13"}, ""},
    {"an empty name", {"", ""}, ""},
};

TEST(WebKeys, GivesNothingForKeysThePcHasNoCodeFor) {
  for (const KeyCase& c : noKeyCases) {
    EXPECT_EQ(pcKeyOf(c.key), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace kez
