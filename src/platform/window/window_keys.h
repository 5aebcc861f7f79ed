// SDL's key and text events turned into the keys the PC keyboard gave: text
// as its CP437 characters, Enter 13, Backspace 8, Escape 27, Tab 9, Ctrl
// with a letter as its control code, and the function, cursor and page keys
// and Alt with a letter or digit as NUL followed by the PC scan code, from
// the one table every platform uses. The number row gives its digits by the
// keys' places, as the PC's scan codes did, where the layout types other
// characters there without Shift (the French & é " ' and so on).
#pragma once

#include <SDL_keyboard.h>

#include <string>
#include <string_view>
#include <vector>

namespace kez {

// What a key going down gives of its own, apart from the text it types.
struct PcKeyDown {
  std::string key;         // "" when the key gives nothing but its text
  bool hidesText = false;  // the text SDL sends for this press is no key
};

// The left Alt only counts as Alt: the right one is AltGr on many keyboards,
// and the characters it types must come through as text.
PcKeyDown pcKeyOfKeyDown(const SDL_Keysym& key);

// The digit of a number-row key (1 to 9, 0) going down without Shift, Ctrl,
// Alt, AltGr or the system key; 0 for any other key. Its text comes next.
char numberRowDigit(const SDL_Keysym& key);

// The keys of typed text (UTF-8): printable ASCII as itself, other
// characters as their CP437 code where code page 437 has them.
// Text typed by a number-row key (its `numberRowDigit`, 0 for none) that is
// one character and no digit gives that digit instead.
std::vector<std::string> pcKeysOfText(std::string_view utf8, char numberRowDigit = 0);

// Alt+Enter: the window's full screen on or off.
bool isFullScreenToggle(const SDL_Keysym& key);

}  // namespace kez
