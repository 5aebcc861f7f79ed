#include "platform/window/window_keys.h"

#include <utility>

#include "platform/core/pc_keys.h"

namespace kez {

namespace {

Modifiers modifiersOf(Uint16 mod) {
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_LALT) != 0};
}

struct ScanCodesOf {
  SDL_Scancode scancode;
  const ScanCodes* codes;
};

// The cursor and page keys of their own block.
constexpr ScanCodesOf cursorKeys[] = {
    {SDL_SCANCODE_HOME, &homeKey},     {SDL_SCANCODE_UP, &upKey},
    {SDL_SCANCODE_PAGEUP, &pageUpKey}, {SDL_SCANCODE_LEFT, &leftKey},
    {SDL_SCANCODE_RIGHT, &rightKey},   {SDL_SCANCODE_END, &endKey},
    {SDL_SCANCODE_DOWN, &downKey},     {SDL_SCANCODE_PAGEDOWN, &pageDownKey},
    {SDL_SCANCODE_INSERT, &insertKey}, {SDL_SCANCODE_DELETE, &deleteKey},
};

// The keypad's keys, which are cursor and page keys while Num Lock is off.
constexpr ScanCodesOf keypadKeys[] = {
    {SDL_SCANCODE_KP_7, &homeKey},        {SDL_SCANCODE_KP_8, &upKey},
    {SDL_SCANCODE_KP_9, &pageUpKey},      {SDL_SCANCODE_KP_4, &leftKey},
    {SDL_SCANCODE_KP_5, &centerKey},      {SDL_SCANCODE_KP_6, &rightKey},
    {SDL_SCANCODE_KP_1, &endKey},         {SDL_SCANCODE_KP_2, &downKey},
    {SDL_SCANCODE_KP_3, &pageDownKey},    {SDL_SCANCODE_KP_0, &insertKey},
    {SDL_SCANCODE_KP_PERIOD, &deleteKey},
};

template <std::size_t n>
const ScanCodes* find(const ScanCodesOf (&table)[n], SDL_Scancode scancode) {
  for (const ScanCodesOf& entry : table) {
    if (entry.scancode == scancode) return entry.codes;
  }
  return nullptr;
}

// The keys that are one control character on the PC.
std::string controlKey(SDL_Keycode key, Modifiers held) {
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return "\r";
  if (key == SDLK_BACKSPACE) return "\b";
  if (key == SDLK_ESCAPE) return "\x1b";
  if (key == SDLK_TAB) return held.shift ? extendedKey(15) : "\t";
  if (held.ctrl && !held.alt && key >= SDLK_a && key <= SDLK_z) {
    return std::string(1, static_cast<char>(key - SDLK_a + 1));
  }
  return "";
}

// Decodes the UTF-8 character at `at`, moving `at` past it; U+FFFD for a
// malformed one.
char32_t nextCharacter(std::string_view s, std::size_t& at) {
  auto lead = static_cast<unsigned char>(s[at++]);
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1) return lead < 0x80 ? lead : 0xFFFD;
  char32_t u = lead & (0x3F >> (length - 1));
  for (int i = 1; i < length; ++i) {
    if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) return 0xFFFD;
    u = (u << 6) | (static_cast<unsigned char>(s[at++]) & 0x3F);
  }
  return u;
}

}  // namespace

PcKeyDown pcKeyOfKeyDown(const SDL_Keysym& key) {
  Modifiers held = modifiersOf(key.mod);
  PcKeyDown down;
  if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F12) {
    down.key = extendedKey(scanCodeWith(functionKey(key.scancode - SDL_SCANCODE_F1 + 1), held));
  } else if (const ScanCodes* codes = find(cursorKeys, key.scancode)) {
    down.key = extendedKey(scanCodeWith(*codes, held));
  } else if (const ScanCodes* pad = find(keypadKeys, key.scancode);
             pad && (key.mod & KMOD_NUM) == 0) {
    down.key = extendedKey(scanCodeWith(*pad, held));
  } else if (std::string control = controlKey(key.sym, held); !control.empty()) {
    down.key = control;
  } else if (held.alt && key.sym > 0 && key.sym < 128 &&
             altScanCode(static_cast<unsigned char>(key.sym)) != 0) {
    down.key = extendedKey(altScanCode(static_cast<unsigned char>(key.sym)));
    down.hidesText = true;
  }
  return down;
}

// The number row in SDL's order of scan codes, 1 to 9 and then 0, and the
// letters from A to Z.
KeyPlace keyPlaceOf(const SDL_Keysym& key) {
  constexpr Uint16 noText = KMOD_CTRL | KMOD_LALT | KMOD_GUI;
  KeyPlace place;
  if ((key.mod & noText) != 0) return place;
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) {
    place.us = static_cast<char>('1' + (key.scancode - SDL_SCANCODE_1));
  } else if (key.scancode == SDL_SCANCODE_0) {
    place.us = '0';
  } else if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
    place.us = static_cast<char>('a' + (key.scancode - SDL_SCANCODE_A));
  }
  place.shift = (key.mod & KMOD_SHIFT) != 0;
  place.altGraph = (key.mod & (KMOD_RALT | KMOD_MODE)) != 0;
  return place;
}

std::vector<PcKey> pcKeysOfText(std::string_view utf8, KeyPlace place) {
  std::vector<char32_t> characters;
  for (std::size_t at = 0; at < utf8.size();) characters.push_back(nextCharacter(utf8, at));
  if (characters.size() != 1) place = {};
  std::vector<PcKey> keys;
  for (char32_t u : characters) {
    PcKey key = pcKeyOfPress(u, place);
    if (!key.typed.empty() || !key.command.empty()) keys.push_back(std::move(key));
  }
  return keys;
}

bool isFullScreenToggle(const SDL_Keysym& key) {
  if (key.scancode == SDL_SCANCODE_F11 && (key.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT)) == 0) {
    return true;
  }
  return (key.mod & KMOD_ALT) != 0 && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER);
}

}  // namespace kez
