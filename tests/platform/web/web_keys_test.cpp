/*
 * Checks pcKeyOf, which turns one browser key event into two strings: the key as text and the key
 * as a command or number. Constant tables pair events with the strings wanted, and a test walks
 * its table row by row, so a new case is a new row and no new code. Two of the tables give one
 * string that both readings must equal; the layout table gives two, since there a key's label and
 * its place may disagree.
 */
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/pc_keys.h"

namespace kez {
namespace {

// The rows fill key in order: label, code, then Shift, Alt and AltGr, with flags left off counting
// as not held. So false, true after the code is Alt alone.
struct KeyCase {
  const char* what;
  WebKey key;
  // Wanted from both readings; an empty string means that the key gives the game nothing.
  std::string expected;
};

// Makes a one-byte string from a character code. An é written in the table as text would be
// several bytes of UTF-8, while the game's CP437 é is the single byte 0x82.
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
    PcKey key = pcKeyOf(c.key);
    // A mismatch doesn't stop the loop, so one run reports all the failing rows, named by what.
    EXPECT_EQ(key.command, c.expected) << c.what;
    EXPECT_EQ(key.typed, c.expected) << c.what << ": the same as typed";
  }
}

// The layout's name goes into failure messages alone. pcKeyOf is given just the key, so it must
// tell the cases apart from the label, the code and the flags.
struct LayoutCase {
  const char* layout;
  const char* what;
  WebKey key;
  // Empty where CP437 lacks the label's character: the Cyrillic н on KeyY types nothing, though as
  // a command it is y.
  std::string asTyped;    // what a name takes
  // A Latin label wins over the place, so d on KeyH stays d. The French & on Digit1 becomes 1, but
  // ~ with AltGr on Digit2 stays ~.
  std::string asCommand;  // what a command or a number takes
};

// Keys of five layouts by their code and key pairs, read both ways: the
// number row's digits where the layout types others without Shift or
// AltGr, and the letters of a layout without Latin ones, by their places
// where a command or a number is read; the labels where text is.
const LayoutCase layoutCases[] = {
    {"us", "a letter", {"d", "KeyD"}, "d", "d"},
    {"us", "a digit", {"1", "Digit1"}, "1", "1"},
    {"us", "Shift and the first key", {"!", "Digit1", true}, "!", "!"},
    {"fr", "the first key", {"&", "Digit1"}, "&", "1"},
    {"fr", "the second", {"é", "Digit2"}, plain('\x82'), "2"},
    {"fr", "the third", {"\"", "Digit3"}, "\"", "3"},
    {"fr", "the fourth", {"'", "Digit4"}, "'", "4"},
    {"fr", "the fifth", {"(", "Digit5"}, "(", "5"},
    {"fr", "the sixth", {"-", "Digit6"}, "-", "6"},
    {"fr", "the seventh", {"è", "Digit7"}, plain('\x8a'), "7"},
    {"fr", "the eighth", {"_", "Digit8"}, "_", "8"},
    {"fr", "the ninth", {"ç", "Digit9"}, plain('\x87'), "9"},
    {"fr", "the tenth", {"à", "Digit0"}, plain('\x85'), "0"},
    {"fr", "with Caps Lock", {"É", "Digit2"}, plain('\x90'), "2"},
    {"fr", "Shift and the first key", {"1", "Digit1", true}, "1", "1"},
    {"fr", "AltGr and the second key", {"~", "Digit2", false, false, true}, "~", "~"},
    {"fr", "AltGr and the tenth key", {"@", "Digit0", false, false, true}, "@", "@"},
    {"fr", "A where a US keyboard has Q", {"a", "KeyQ"}, "a", "a"},
    {"fr",
     "the left Alt and the first key: Alt-1",
     {"&", "Digit1", false, true},
     extendedKey(120),
     extendedKey(120)},
    {"de", "Z where a US keyboard has Y", {"z", "KeyY"}, "z", "z"},
    {"de", "Shift and the second key", {"\"", "Digit2", true}, "\"", "\""},
    {"de", "AltGr and the seventh key", {"{", "Digit7", false, false, true}, "{", "{"},
    {"de",
     "AltGr and the second key",
     {"²", "Digit2", false, false, true},
     plain('\xfd'),
     plain('\xfd')},
    {"de", "ö", {"ö", "Semicolon"}, plain('\x94'), plain('\x94')},
    {"de", "ß", {"ß", "Minus"}, plain('\xe1'), plain('\xe1')},
    {"ru", "the Y key", {"н", "KeyY"}, "", "y"},
    {"ru", "Shift and the D key", {"В", "KeyD", true}, "", "D"},
    {"ru", "the Q key", {"й", "KeyQ"}, "", "q"},
    {"ru", "the X key", {"ч", "KeyX"}, "", "x"},
    {"ru", "a digit", {"2", "Digit2"}, "2", "2"},
    {"dvorak", "D where a US keyboard has H", {"d", "KeyH"}, "d", "d"},
    {"dvorak", "Y where a US keyboard has T", {"y", "KeyT"}, "y", "y"},
    {"any", "the keypad's 1 is no number-row key", {"1", "Numpad1"}, "1", "1"},
    {"any", "nor is the keypad's End", {"End", "Numpad1"}, extendedKey(79), extendedKey(79)},
    {"any", "a dead key on the row: nothing", {"Dead", "Digit2"}, "", ""},
};

TEST(WebKeys, EachLayoutsKeysReadAsCommandsByPlaceAndAsTypedByLabel) {
  for (const LayoutCase& c : layoutCases) {
    PcKey key = pcKeyOf(c.key);
    EXPECT_EQ(key.typed, c.asTyped) << c.layout << ", " << c.what << ": as typed";
    // Checked apart from the text, because a rule for one reading must not leak into the other:
    // French é on Digit2 has to stay é in a name and still choose 2.
    EXPECT_EQ(key.command, c.asCommand) << c.layout << ", " << c.what << ": as a command";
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
    PcKey key = pcKeyOf(c.key);
    // The command needs its own check, since it can fall back on the key's place. A label without
    // a CP437 character isn't enough for that: € on KeyE must not become e, although н on KeyY
    // becomes y.
    EXPECT_EQ(key.command, c.expected) << c.what;
    EXPECT_EQ(key.typed, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace kez
