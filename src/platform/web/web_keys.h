// The page's key events as the PC keyboard gives them to the game. The page
// sends a key as the browser names it: `key`, what it types ("a", "?",
// "Enter", "ArrowUp", "F1"), and `code`, the place of the key on the
// keyboard ("KeyA", "Digit1"), which Alt combinations are read by, and
// which the game reads a typed key by where it wants a command or a number
// (platform/core/layout_keys.h). Keys with Ctrl or Meta held stay with the
// browser and never come here.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/layout_keys.h"

namespace kez {

struct WebKey {
  std::string key;
  std::string code;
  bool shift = false;
  bool alt = false;
  bool altGraph = false;  // AltGr: the key types its own character
};

// The key as the game reads it, as typed and as a command or a number: one
// character, or NUL and the PC scan code; "" for a key the PC keyboard has
// no code for (a lone Shift, a dead key, a media key).
PcKey pcKeyOf(const WebKey& key);

}  // namespace kez
