#include "platform/web/web_keys.h"

#include <array>

#include "platform/core/pc_keys.h"

namespace kez {

namespace {

struct NamedKey {
  std::string_view name;
  ScanCodes codes;
};

// The keys that the PC gives as NUL and a scan code, by the browser's names
// (Clear is the keypad's 5 with Num Lock off).
constexpr std::array<NamedKey, 11> extendedKeys = {{
    {"Home", homeKey},
    {"ArrowUp", upKey},
    {"PageUp", pageUpKey},
    {"ArrowLeft", leftKey},
    {"Clear", centerKey},
    {"ArrowRight", rightKey},
    {"End", endKey},
    {"ArrowDown", downKey},
    {"PageDown", pageDownKey},
    {"Insert", insertKey},
    {"Delete", deleteKey},
}};

// The ordinary keys that have a name instead of the character they type.
struct ControlKey {
  std::string_view name;
  char character;
};

constexpr std::array<ControlKey, 4> controlKeys = {{
    {"Enter", '\r'},
    {"Backspace", '\b'},
    {"Tab", '\t'},
    {"Escape", '\x1b'},
}};

constexpr int shiftTabScanCode = 15;

// The code point of a key that types exactly one character, or 0.
char32_t onlyCharacter(std::string_view text) {
  if (text.empty()) return 0;
  auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || text.size() != length) return 0;
  if (length == 1) return lead;
  char32_t u = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i)
    u = (u << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return u;
}

// F1 to F12 by name: the number, or 0.
int functionKeyNumber(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return 0;
  int n = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 12 ? n : 0;
}

// Alt with a letter, digit, '-' or '=' by the key's place ("KeyA",
// "Digit1", "Minus", "Equal"), whatever the layout makes it type.
std::string altKey(std::string_view code) {
  unsigned char c = 0;
  if (code.size() == 4 && code.substr(0, 3) == "Key") c = static_cast<unsigned char>(code[3]);
  if (code.size() == 6 && code.substr(0, 5) == "Digit") c = static_cast<unsigned char>(code[5]);
  if (code == "Minus") c = '-';
  if (code == "Equal") c = '=';
  int scanCode = altScanCode(c);
  return scanCode != 0 ? extendedKey(scanCode) : "";
}

// The key's place by its code: "Digit1" to "Digit0" on the number row,
// "KeyA" to "KeyZ" among the letters, with Shift and AltGr.
KeyPlace keyPlace(const WebKey& key) {
  KeyPlace place{0, key.shift, key.altGraph};
  const std::string& code = key.code;
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
    place.us = code[5];
  } else if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    place.us = static_cast<char>(code[3] - 'A' + 'a');
  }
  return place;
}

// The key as the game reads it either way, but for its place.
std::string namedKey(const WebKey& key) {
  Modifiers held{key.shift, false, key.alt};
  if (int n = functionKeyNumber(key.key)) return extendedKey(scanCodeWith(functionKey(n), held));
  for (const NamedKey& named : extendedKeys) {
    if (key.key == named.name) return extendedKey(scanCodeWith(named.codes, held));
  }
  if (key.alt) return altKey(key.code);
  if (key.key == "Tab" && key.shift) return extendedKey(shiftTabScanCode);
  for (const ControlKey& control : controlKeys) {
    if (key.key == control.name) return std::string(1, control.character);
  }
  return "";
}

}  // namespace

PcKey pcKeyOf(const WebKey& key) {
  if (std::string named = namedKey(key); !named.empty() || key.alt) return sameBothWays(named);
  return pcKeyOfPress(onlyCharacter(key.key), keyPlace(key));
}

}  // namespace kez
