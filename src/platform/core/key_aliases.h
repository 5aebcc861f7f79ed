// Keys that stand for another of the PC's keys. Every platform hands each key
// it takes through here before the game can read it, so an alias is added
// to this one table and serves the terminal, the window, the page and the
// headless game alike.
#pragma once

#include <string>

namespace kez {

// The key the game reads for a key taken: '?' is F1, since many terminals
// and browsers keep F1 for their own help. Any other key is itself.
std::string aliasedKey(std::string key);

}  // namespace kez
