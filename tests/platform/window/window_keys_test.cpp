#include "platform/window/window_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/pc_keys.h"

namespace kez {
namespace {

SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.scancode = scancode;
  k.sym = sym;
  k.mod = mod;
  return k;
}

struct KeyDownCase {
  const char* what;
  SDL_Keysym key;
  std::string expected;
  bool hidesText;
};

TEST(WindowKeys, KeysGoingDownGiveWhatThePcKeyboardGave) {
  const KeyDownCase cases[] = {
      {"Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), "\r", false},
      {"keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM), "\r", false},
      {"Backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), "\b", false},
      {"Escape", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), "\x1b", false},
      {"Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB), "\t", false},
      {"Shift+Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), extendedKey(15), false},
      {"F1", keysym(SDL_SCANCODE_F1, SDLK_F1), extendedKey(59), false},
      {"F2", keysym(SDL_SCANCODE_F2, SDLK_F2), extendedKey(60), false},
      {"F10", keysym(SDL_SCANCODE_F10, SDLK_F10), extendedKey(68), false},
      {"Shift+F1", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT), extendedKey(84), false},
      {"Alt+F12", keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT), extendedKey(140), false},
      {"Up", keysym(SDL_SCANCODE_UP, SDLK_UP), extendedKey(72), false},
      {"Down", keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), extendedKey(80), false},
      {"Page Up", keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), extendedKey(73), false},
      {"Page Down", keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), extendedKey(81), false},
      {"Ctrl+Left", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL), extendedKey(115), false},
      {"keypad 2, Num Lock off", keysym(SDL_SCANCODE_KP_2, SDLK_KP_2), extendedKey(80), false},
      {"keypad 2, Num Lock on: its text", keysym(SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NUM), "",
       false},
      {"a letter: its text", keysym(SDL_SCANCODE_D, SDLK_d), "", false},
      {"Shift and a letter: its text", keysym(SDL_SCANCODE_D, SDLK_d, KMOD_LSHIFT), "", false},
      {"Ctrl+D", keysym(SDL_SCANCODE_D, SDLK_d, KMOD_RCTRL), "\x04", false},
      {"left Alt+D", keysym(SDL_SCANCODE_D, SDLK_d, KMOD_LALT), extendedKey(32), true},
      {"left Alt+1", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), extendedKey(120), true},
      {"right Alt (AltGr) and a key: its text", keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), "",
       false},
      {"Shift alone", keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), "", false},
  };
  for (const KeyDownCase& c : cases) {
    PcKeyDown down = pcKeyOfKeyDown(c.key);
    EXPECT_EQ(down.key, c.expected) << c.what;
    EXPECT_EQ(down.hidesText, c.hidesText) << c.what;
  }
}

struct TextCase {
  const char* what;
  std::string text;
  std::vector<std::string> expected;
};

TEST(WindowKeys, TypedTextGivesItsCodePage437Characters) {
  const TextCase cases[] = {
      {"a letter as typed", "d", {"d"}},
      {"capital and digit", "D1", {"D", "1"}},
      {"a blank", " ", {" "}},
      {"? as typed: the platform core makes it F1", "?", {"?"}},
      {"e acute is CP437 130", "\xC3\xA9", {"\x82"}},
      {"a pound sign is CP437 156", "\xC2\xA3", {"\x9C"}},
      {"the euro sign is not in the code page", "\xE2\x82\xAC", {}},
      {"a character cut short", "\xC3", {}},
      {"a smiley is no key: CP437 1 is not typed", "\xE2\x98\xBA", {}},
  };
  for (const TextCase& c : cases) EXPECT_EQ(pcKeysOfText(c.text), c.expected) << c.what;
}

struct NumberRowCase {
  const char* what;
  SDL_Keysym key;
  char digit;
};

// SDL names the number row's keys by their places, 1 to 9 and then 0, and
// gives them the digits' key codes on every layout.
TEST(WindowKeys, TheNumberRowGivesItsPlacesDigitOnlyWithoutShiftOrAltGr) {
  const NumberRowCase cases[] = {
      {"the first key", keysym(SDL_SCANCODE_1, SDLK_1), '1'},
      {"the fifth", keysym(SDL_SCANCODE_5, SDLK_5), '5'},
      {"the ninth", keysym(SDL_SCANCODE_9, SDLK_9), '9'},
      {"the tenth is 0", keysym(SDL_SCANCODE_0, SDLK_0), '0'},
      {"with Caps Lock", keysym(SDL_SCANCODE_2, SDLK_2, KMOD_CAPS), '2'},
      {"with Num Lock", keysym(SDL_SCANCODE_2, SDLK_2, KMOD_NUM), '2'},
      {"with Shift: its text", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT), 0},
      {"with the right Shift: its text", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_RSHIFT), 0},
      {"with AltGr: its text", keysym(SDL_SCANCODE_2, SDLK_2, KMOD_RALT), 0},
      {"with AltGr as the mode key: its text", keysym(SDL_SCANCODE_2, SDLK_2, KMOD_MODE), 0},
      {"with the left Alt: the Alt key", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), 0},
      {"with Ctrl", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL), 0},
      {"the keypad's 1 is no number-row key", keysym(SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NUM), 0},
      {"nor is the key after 0", keysym(SDL_SCANCODE_MINUS, SDLK_MINUS), 0},
      {"nor the key before 1", keysym(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE), 0},
      {"nor a letter", keysym(SDL_SCANCODE_A, SDLK_a), 0},
  };
  for (const NumberRowCase& c : cases) EXPECT_EQ(numberRowDigit(c.key), c.digit) << c.what;
}

struct NumberRowTextCase {
  const char* what;
  std::string text;
  char numberRowDigit;
  std::vector<std::string> expected;
};

// The text a number-row key types, as the layouts give it; the digit is the
// key's place when it went down without Shift or AltGr, 0 otherwise.
TEST(WindowKeys, TextOfTheNumberRowIsItsPlacesDigitWhereTheLayoutTypesNoDigit) {
  const NumberRowTextCase cases[] = {
      {"French, the first key: &", "&", '1', {"1"}},
      {"French, the second: e acute", "\xC3\xA9", '2', {"2"}},
      {"French, the third: a double quote", "\"", '3', {"3"}},
      {"French, the fourth: an apostrophe", "'", '4', {"4"}},
      {"French, the fifth: a parenthesis", "(", '5', {"5"}},
      {"French, the sixth: a minus", "-", '6', {"6"}},
      {"French, the seventh: e grave", "\xC3\xA8", '7', {"7"}},
      {"French, the eighth: an underscore", "_", '8', {"8"}},
      {"French, the ninth: c cedilla", "\xC3\xA7", '9', {"9"}},
      {"French, the tenth: a grave", "\xC3\xA0", '0', {"0"}},
      {"French with Caps Lock: E acute", "\xC3\x89", '2', {"2"}},
      {"French with Shift: the digit as typed", "1", 0, {"1"}},
      {"US and German: the digit once", "1", '1', {"1"}},
      {"a digit the layout types there stands as typed", "7", '1', {"7"}},
      {"US with Shift: the sign as typed", "!", 0, {"!"}},
      {"German with Shift: the sign as typed", "\"", 0, {"\""}},
      {"French AltGr with e acute's key: a tilde", "~", 0, {"~"}},
      {"French AltGr with a grave's key: an at sign", "@", 0, {"@"}},
      {"German AltGr with the seventh key: a brace", "{", 0, {"{"}},
      {"German AltGr with the second key: a superscript two", "\xC2\xB2", 0, {"\xFD"}},
      {"text of more than one character: as typed", "&1", '1', {"&", "1"}},
      {"no text", "", '1', {}},
  };
  for (const NumberRowTextCase& c : cases) {
    EXPECT_EQ(pcKeysOfText(c.text, c.numberRowDigit), c.expected) << c.what;
  }
}

TEST(WindowKeys, AltWithEnterTogglesFullScreen) {
  EXPECT_TRUE(isFullScreenToggle(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)));
  EXPECT_TRUE(isFullScreenToggle(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT)));
  EXPECT_TRUE(isFullScreenToggle(keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT)));
  EXPECT_FALSE(isFullScreenToggle(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN)));
  EXPECT_FALSE(isFullScreenToggle(keysym(SDL_SCANCODE_D, SDLK_d, KMOD_LALT)));
}

}  // namespace
}  // namespace kez
