#include "platform/core/layout_keys.h"

#include "platform/core/cp437.h"

namespace kez {

namespace {

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The blocks of Unicode that hold the letters of scripts other than the
// Latin one that keyboards type: Greek to Mongolian, Greek Extended, kana
// to the CJK ideographs, Cyrillic Extended-B, Hangul. Symbols (the euro
// sign, punctuation) are in none.
struct Block {
  char32_t first;
  char32_t end;
};

constexpr Block otherScripts[] = {
    {0x0370, 0x1A00}, {0x1F00, 0x2000}, {0x3040, 0xA000}, {0xA640, 0xA6A0}, {0xAC00, 0xD7B0},
};

bool outsideLatin(char32_t c) {
  for (const Block& block : otherScripts) {
    if (c >= block.first && c < block.end) return true;
  }
  return false;
}

// The character the place gives where a command or a number is wanted,
// or 0 where the label's own character stands.
char placeCharacter(char32_t typed, KeyPlace place) {
  if (place.us == 0 || place.altGraph || typed == 0) return 0;
  bool numberRow = place.us >= '0' && place.us <= '9';
  if (numberRow) return !place.shift && !isDigit(typed) ? place.us : 0;
  if (!outsideLatin(typed)) return 0;
  return place.shift ? static_cast<char>(place.us - 'a' + 'A') : place.us;
}

}  // namespace

PcKey sameBothWays(std::string key) { return {key, key}; }

PcKey pcKeyOfPress(char32_t typed, KeyPlace place) {
  int code = typed == 0 ? -1 : typedCp437(typed);
  std::string asTyped = code >= 0 ? std::string(1, static_cast<char>(code)) : "";
  char fromPlace = placeCharacter(typed, place);
  return {asTyped, fromPlace != 0 ? std::string(1, fromPlace) : asTyped};
}

}  // namespace kez
