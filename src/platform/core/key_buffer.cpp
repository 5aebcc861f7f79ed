#include "platform/core/key_buffer.h"

#include <utility>

namespace kez {

bool pushKey(KeyBuffer& buffer, PcKey key) {
  if (buffer.count == keyBufferCapacity) {
    ++buffer.refused;
    return false;
  }
  buffer.keys[(buffer.first + buffer.count) % keyBufferCapacity] = std::move(key);
  ++buffer.count;
  return true;
}

PcKey popKey(KeyBuffer& buffer) {
  if (buffer.count == 0) return {};
  PcKey key = std::move(buffer.keys[buffer.first]);
  buffer.first = (buffer.first + 1) % keyBufferCapacity;
  --buffer.count;
  return key;
}

bool keyWaiting(const KeyBuffer& buffer) { return buffer.count != 0; }

}  // namespace kez
