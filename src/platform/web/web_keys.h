// The page's key events as the PC keyboard gives them to the game. The page
// sends a key as the browser names it: `key`, what it types ("a", "?",
// "Enter", "ArrowUp", "F1"), and `code`, the place of the key on the
// keyboard ("KeyA", "Digit1"), which Alt combinations are read by, and the
// number row where the layout types other characters there without Shift
// (the French & é " ' and so on): it gives its digits by the keys' places,
// as the PC's scan codes did. Keys with Ctrl or Meta held stay with the
// browser and never come here.
#pragma once

#include <string>
#include <string_view>

namespace kez {

struct WebKey {
  std::string key;
  std::string code;
  bool shift = false;
  bool alt = false;
  bool altGraph = false;  // AltGr: the key types its own character
};

// The key as the game reads it: one character, or NUL and the PC scan code;
// "" for a key the PC keyboard has no code for (a lone Shift, a dead key,
// a media key).
std::string pcKeyOf(const WebKey& key);

}  // namespace kez
