// The keys typed and not yet read, as the PC's keyboard buffer held them: at
// most 15, in order; a key typed while it is full is refused, so a paste can
// neither grow memory nor keep the game busy for longer than 15 keys. Each
// is kept both ways the game may read it (layout_keys.h).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/core/layout_keys.h"

namespace kez {

constexpr std::size_t keyBufferCapacity = 15;

struct KeyBuffer {
  std::array<PcKey, keyBufferCapacity> keys;
  std::size_t first = 0;  // the oldest key
  std::size_t count = 0;
  long refused = 0;  // keys refused because the buffer was full
};

// Adds a key; false (and counted in `refused`) when the buffer is full.
bool pushKey(KeyBuffer& buffer, PcKey key);

// The oldest key, taken out; empty both ways when none waits.
PcKey popKey(KeyBuffer& buffer);

bool keyWaiting(const KeyBuffer& buffer);

}  // namespace kez
