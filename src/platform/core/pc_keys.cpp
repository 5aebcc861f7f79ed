#include "platform/core/pc_keys.h"

#include <array>

namespace kez {

int altScanCode(unsigned char c) {
  static constexpr std::array<int, 26> letters = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                  36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                  31, 20, 22, 47, 17, 45, 21, 44};
  if (c >= 'a' && c <= 'z') return letters[c - 'a'];
  if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
  if (c >= '1' && c <= '9') return 120 + (c - '1');
  if (c == '0') return 129;
  if (c == '-') return 130;
  if (c == '=') return 131;
  return 0;
}

std::string extendedKey(int scanCode) {
  std::string key(1, '\0');
  key += static_cast<char>(scanCode);
  return key;
}

}  // namespace kez
