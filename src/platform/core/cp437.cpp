#include "platform/core/cp437.h"

#include <array>

namespace kez {

static constexpr std::array<char32_t, 256> unicodeOf = {
#include "platform/core/cp437_unicode.inc"
};

char32_t cp437ToUnicode(int code) {
  if (code < 0 || code > 255) return U' ';
  return unicodeOf[static_cast<std::size_t>(code)];
}

std::string cp437ToUtf8(int code) {
  std::string out;
  appendCp437AsUtf8(out, code);
  return out;
}

void appendCp437AsUtf8(std::string& out, int code) {
  char32_t u = cp437ToUnicode(code);
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

int typedCp437(char32_t u) {
  if (u >= 0x20 && u < 0x7F) return static_cast<int>(u);
  for (int code = 0x80; code < 256; ++code) {
    if (cp437ToUnicode(code) == u) return code;
  }
  return -1;
}

}  // namespace kez
