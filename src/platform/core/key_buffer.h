// The keys typed and not yet read, as the PC's keyboard buffer held them: at
// most 15, in order; a key typed while it is full is refused, so a paste can
// neither grow memory nor keep the game busy for longer than 15 keys.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace kez {

constexpr std::size_t keyBufferCapacity = 15;

struct KeyBuffer {
  std::array<std::string, keyBufferCapacity> keys;
  std::size_t first = 0;  // the oldest key
  std::size_t count = 0;
  long refused = 0;  // keys refused because the buffer was full
};

// Adds a key; false (and counted in `refused`) when the buffer is full.
bool pushKey(KeyBuffer& buffer, std::string key);

// The oldest key, taken out; "" when none waits.
std::string popKey(KeyBuffer& buffer);

bool keyWaiting(const KeyBuffer& buffer);

}  // namespace kez
