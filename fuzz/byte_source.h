// The fuzzer's input read front to back, one byte at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kez::fuzz {

struct ByteSource {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;
};

inline bool bytesLeft(const ByteSource& s, std::size_t count = 1) { return s.size - s.at >= count; }

// The next byte, or 0 once the input is used up.
inline std::uint8_t nextByte(ByteSource& s) { return s.at < s.size ? s.data[s.at++] : 0; }

}  // namespace kez::fuzz
