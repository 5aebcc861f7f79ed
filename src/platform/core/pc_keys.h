// The keys as the PC keyboard gives them to the game: an ordinary key as its
// one character (Enter 13, Backspace 8, Escape 27), and a function, cursor or
// Alt key as NUL followed by its scan code. Every platform turns its own key
// events into these through this one table.
#pragma once

#include <string>

namespace kez {

// The scan codes of a key plain and with Shift, Ctrl or Alt held.
struct ScanCodes {
  int plain, shift, ctrl, alt;
};

constexpr ScanCodes f1Key{59, 84, 94, 104};
constexpr ScanCodes homeKey{71, 71, 119, 151};
constexpr ScanCodes upKey{72, 72, 141, 152};
constexpr ScanCodes pageUpKey{73, 73, 132, 153};
constexpr ScanCodes leftKey{75, 75, 115, 155};
constexpr ScanCodes centerKey{76, 76, 143, 76};
constexpr ScanCodes rightKey{77, 77, 116, 157};
constexpr ScanCodes endKey{79, 79, 117, 159};
constexpr ScanCodes downKey{80, 80, 145, 160};
constexpr ScanCodes pageDownKey{81, 81, 118, 161};
constexpr ScanCodes insertKey{82, 82, 146, 162};
constexpr ScanCodes deleteKey{83, 83, 147, 163};
constexpr ScanCodes f11Key{133, 135, 137, 139};
constexpr ScanCodes f12Key{134, 136, 138, 140};

// F1 to F12 (F1 to F10 follow each other in every column).
constexpr ScanCodes functionKey(int n) {
  if (n == 11) return f11Key;
  if (n == 12) return f12Key;
  return {f1Key.plain + n - 1, f1Key.shift + n - 1, f1Key.ctrl + n - 1, f1Key.alt + n - 1};
}

// The modifier keys held with a key.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The scan code the PC gives for the key with those modifiers: Alt wins over
// Ctrl, Ctrl over Shift.
constexpr int scanCodeWith(const ScanCodes& codes, Modifiers held) {
  if (held.alt) return codes.alt;
  if (held.ctrl) return codes.ctrl;
  if (held.shift) return codes.shift;
  return codes.plain;
}

// The scan code of Alt with a letter, digit, '-' or '='; 0 for any other.
int altScanCode(unsigned char c);

// NUL followed by the scan code: the text of an extended key.
std::string extendedKey(int scanCode);

}  // namespace kez
