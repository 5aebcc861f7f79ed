// SDL's key and text events turned into the keys the PC keyboard gave: text
// as its CP437 characters, Enter 13, Backspace 8, Escape 27, Tab 9, Ctrl
// with a letter as its control code, and the function, cursor and page keys
// and Alt with a letter or digit as NUL followed by the PC scan code, from
// the one table every platform uses. A key's text comes with the place of
// the key that typed it, which the game reads where it wants a command or
// a number (platform/core/layout_keys.h).
#pragma once

#include <SDL_keyboard.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/layout_keys.h"

namespace kez {

// What a key going down gives of its own, apart from the text it types.
struct PcKeyDown {
  std::string key;         // "" when the key gives nothing but its text
  bool hidesText = false;  // the text SDL sends for this press is no key
};

// The left Alt only counts as Alt: the right one is AltGr on many keyboards,
// and the characters it types must come through as text.
PcKeyDown pcKeyOfKeyDown(const SDL_Keysym& key);

// The place of a key going down, for the text it types next: on the number
// row or among the letter keys (SDL names them by their places on a US
// keyboard, whatever the layout), with Shift and AltGr; no place with Ctrl,
// the left Alt or the system key held, nor for any other key.
KeyPlace keyPlaceOf(const SDL_Keysym& key);

// The keys of typed text (UTF-8), each as typed (printable ASCII as itself,
// other characters as their CP437 code where code page 437 has them, else
// nothing) and as a command or a number: the text of one character typed
// by the key at `place` takes the place's character there.
std::vector<PcKey> pcKeysOfText(std::string_view utf8, KeyPlace place = {});

// F11, the desktop's full-screen key, and Alt+Enter, the PC's: the window's
// full screen on or off.
bool isFullScreenToggle(const SDL_Keysym& key);

}  // namespace kez
