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
    {"'?' is the help key too", {"?", "Slash", true}, extendedKey(59)},
    {"é as its CP437 character", {"é", "KeyE"}, plain('\x82')},
    {"ñ as its CP437 character", {"ñ", "KeyN"}, plain('\xa4')},
};

TEST(WebKeys, GivesTheKeysAsThePcKeyboardDoes) {
  for (const KeyCase& c : keyCases) {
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
