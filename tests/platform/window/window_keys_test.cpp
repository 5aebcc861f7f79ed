/*
 * Hand-built SDL key records and UTF-8 strings go straight into the functions that turn window
 * input into PC keys, with no window opened and no state kept between tests. A key going down
 * gives either a key string at once or an empty one, which leaves the key to the text that
 * follows. That text becomes code page 437 characters, and the place of the key that typed it can
 * give a second reading for commands. Each test walks a table of cases and names the failing row
 * by its label. The last test covers the key presses that switch full screen.
 */
#include "platform/window/window_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/pc_keys.h"

namespace kez {
namespace {

// The braces zero the fields not set here, so a case depends on its scancode, symbol and modifiers
// alone.
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.scancode = scancode;
  k.sym = sym;
  k.mod = mod;
  return k;
}

struct KeyDownCase {
  const char* what;
  SDL_Keysym key;
  // Empty means that the key press itself gives no key: a plain letter, for one, waits for its
  // text.
  std::string expected;
  // True where the key press has already given the key, so text arriving for the same press must
  // not give a second one.
  bool hidesText;
};

// Modifiers decide between a key now and text later. Keypad 2 without Num Lock gives extended key
// 80, the same as Down, but with KMOD_NUM it gives nothing here because its digit comes as text.
// Ctrl+D gives byte 4, D being the fourth letter. The left Alt makes D extended key 32 and hides
// its text, while the right Alt leaves Q to its text, since AltGr types characters on many
// layouts.
TEST(WindowKeys, KeysGoingDownGiveWhatThePcKeyboardGave) {
  const KeyDownCase cases[] = {
      {"Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), "\r", false},
      {"keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM), "\r", false},
      {"Backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), "\b", false},
      {"Escape", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), "\x1b", false},
      {"Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB), "\t", false},
      {"Shift+Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), extendedKey(15), false},
      {"F1", keysym(SDL_SCANCODE_F1, SDLK_F1), extendedKey(59), false},
      {"F2", keysym(SDL_SCANCODE_F2, SDLK_F2), extendedKey(60), false},
      {"F10", keysym(SDL_SCANCODE_F10, SDLK_F10), extendedKey(68), false},
      {"Shift+F1", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT), extendedKey(84), false},
      {"Alt+F12", keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT), extendedKey(140), false},
      {"Up", keysym(SDL_SCANCODE_UP, SDLK_UP), extendedKey(72), false},
      {"Down", keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), extendedKey(80), false},
      {"Page Up", keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), extendedKey(73), false},
      {"Page Down", keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), extendedKey(81), false},
      {"Ctrl+Left", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL), extendedKey(115), false},
      {"keypad 2, Num Lock off", keysym(SDL_SCANCODE_KP_2, SDLK_KP_2), extendedKey(80), false},
      {"keypad 2, Num Lock on: its text", keysym(SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NUM), "",
       false},
      {"a letter: its text", keysym(SDL_SCANCODE_D, SDLK_d), "", false},
      {"Shift and a letter: its text", keysym(SDL_SCANCODE_D, SDLK_d, KMOD_LSHIFT), "", false},
      {"Ctrl+D", keysym(SDL_SCANCODE_D, SDLK_d, KMOD_RCTRL), "\x04", false},
      {"left Alt+D", keysym(SDL_SCANCODE_D, SDLK_d, KMOD_LALT), extendedKey(32), true},
      {"left Alt+1", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), extendedKey(120), true},
      {"right Alt (AltGr) and a key: its text", keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), "",
       false},
      {"Shift alone", keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), "", false},
  };
  for (const KeyDownCase& c : cases) {
    PcKeyDown down = pcKeyOfKeyDown(c.key);
    EXPECT_EQ(down.key, c.expected) << c.what;
    EXPECT_EQ(down.hidesText, c.hidesText) << c.what;
  }
}

struct TextCase {
  const char* what;
  std::string text;
  // One string for each key in the order typed; an empty list means that the text gives no key.
  std::vector<std::string> expected;
};

// The input is UTF-8, so one character may take several bytes: C3 A9 is U+00E9, which becomes the
// single byte 0x82, or 130. C3 alone lacks its second byte and gives no key, not a stray one.
TEST(WindowKeys, TypedTextGivesItsCodePage437Characters) {
  const TextCase cases[] = {
      {"a letter as typed", "d", {"d"}},
      {"capital and digit", "D1", {"D", "1"}},
      {"a blank", " ", {" "}},
      {"? as typed: the platform core makes it F1", "?", {"?"}},
      {"e acute is CP437 130", "\xC3\xA9", {"\x82"}},
      {"a pound sign is CP437 156", "\xC2\xA3", {"\x9C"}},
      {"the euro sign is not in the code page", "\xE2\x82\xAC", {}},
      {"a character cut short", "\xC3", {}},
      {"a smiley is no key: CP437 1 is not typed", "\xE2\x98\xBA", {}},
  };
  for (const TextCase& c : cases) {
    std::vector<std::string> typed;
    for (const PcKey& key : pcKeysOfText(c.text)) {
      EXPECT_EQ(key.command, key.typed) << c.what << ": no place, so the same both ways";
      typed.push_back(key.typed);
    }
    // Comparing whole lists catches a missing, extra or misplaced key as well as a wrong one.
    EXPECT_EQ(typed, c.expected) << c.what;
  }
}

struct PlaceCase {
  const char* what;
  SDL_Keysym key;
  // The key's unshifted US character, so Shift with Z is still 'z'; 0 means that the key has no
  // place.
  char us;
  bool shift;
  bool altGraph;
};

// SDL names keys by their places on a US keyboard, whatever the layout: a
// key's place comes with Shift and AltGr, and no place comes where Ctrl,
// the left Alt or the system key make the key type no text.
TEST(WindowKeys, AKeyGoingDownGivesItsPlaceForTheTextThatFollows) {
  const PlaceCase cases[] = {
      {"the first key of the number row", keysym(SDL_SCANCODE_1, SDLK_1), '1', false, false},
      {"the ninth", keysym(SDL_SCANCODE_9, SDLK_9), '9', false, false},
      {"the tenth is 0", keysym(SDL_SCANCODE_0, SDLK_0), '0', false, false},
      {"with Caps Lock", keysym(SDL_SCANCODE_2, SDLK_2, KMOD_CAPS), '2', false, false},
      {"with the right Shift", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_RSHIFT), '1', true, false},
      {"with AltGr", keysym(SDL_SCANCODE_2, SDLK_2, KMOD_RALT), '2', false, true},
      {"with AltGr as the mode key", keysym(SDL_SCANCODE_2, SDLK_2, KMOD_MODE), '2', false, true},
      {"a letter key", keysym(SDL_SCANCODE_D, 0x432), 'd', false, false},  // Russian: в
      {"Shift and the last letter", keysym(SDL_SCANCODE_Z, SDLK_z, KMOD_LSHIFT), 'z', true, false},
      {"the left Alt: no text", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), 0, false, false},
      {"Ctrl: no text", keysym(SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL), 0, false, false},
      {"the system key: no text", keysym(SDL_SCANCODE_D, SDLK_d, KMOD_LGUI), 0, false, false},
      {"the keypad's 1", keysym(SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NUM), 0, false, false},
      {"the key after 0", keysym(SDL_SCANCODE_MINUS, SDLK_MINUS), 0, false, false},
      {"the key before 1", keysym(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE), 0, false, false},
  };
  for (const PlaceCase& c : cases) {
    KeyPlace place = keyPlaceOf(c.key);
    // The scancode decides, not the symbol: the Russian row has symbol 0x432 yet expects 'd'.
    EXPECT_EQ(place.us, c.us) << c.what;
    // Without a place the Shift and AltGr flags are not compared, so the false values in those
    // rows promise nothing.
    if (c.us == 0) continue;
    EXPECT_EQ(place.shift, c.shift) << c.what;
    EXPECT_EQ(place.altGraph, c.altGraph) << c.what;
  }
}

struct PlacedTextCase {
  const char* what;
  std::string text;
  KeyPlace place;
  // Each pair is the typed reading, then the command reading. The Russian letter has no code page
  // 437 character, so its typed half is empty while its command half is still "d".
  std::vector<PcKey> expected;
};

// The text a key types, taken with its place (the layouts' own table is the
// core's): one character takes the place, more than one are each as typed.
TEST(WindowKeys, TextTakesThePlaceOfTheKeyThatTypedIt) {
  const PlacedTextCase cases[] = {
      {"French, the first key: &", "&", {'1'}, {{"&", "1"}}},
      {"French, the second: e acute", "\xC3\xA9", {'2'}, {{"\x82", "2"}}},
      {"Russian, the D key", "\xD0\xB2", {'d'}, {{"", "d"}}},
      {"a letter as typed", "d", {'d'}, {{"d", "d"}}},
      {"from an input method, no place", "\xC3\xA7", {}, {{"\x87", "\x87"}}},
      {"text of more than one character: as typed", "&1", {'1'}, {{"&", "&"}, {"1", "1"}}},
      {"a character CP437 lacks, without a place: nothing", "\xE2\x82\xAC", {}, {}},
      {"no text", "", {'1'}, {}},
  };
  for (const PlacedTextCase& c : cases) {
    std::vector<PcKey> keys = pcKeysOfText(c.text, c.place);
    // The sizes must match before the loop below indexes both lists; a mismatch ends the test here
    // instead of reading past the end of the shorter one.
    ASSERT_EQ(keys.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(keys[i].typed, c.expected[i].typed) << c.what;
      EXPECT_EQ(keys[i].command, c.expected[i].command) << c.what;
    }
  }
}

// Either Alt works with either Enter, but Enter alone must stay a key for the game, as must Alt
// with a letter. F11 counts only without Shift.
TEST(WindowKeys, F11AndAltWithEnterToggleFullScreen) {
  EXPECT_TRUE(isFullScreenToggle(keysym(SDL_SCANCODE_F11, SDLK_F11)));
  EXPECT_FALSE(isFullScreenToggle(keysym(SDL_SCANCODE_F11, SDLK_F11, KMOD_LSHIFT)));  // the PC's
  EXPECT_TRUE(isFullScreenToggle(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)));
  EXPECT_TRUE(isFullScreenToggle(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT)));
  EXPECT_TRUE(isFullScreenToggle(keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT)));
  EXPECT_FALSE(isFullScreenToggle(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN)));
  EXPECT_FALSE(isFullScreenToggle(keysym(SDL_SCANCODE_D, SDLK_d, KMOD_LALT)));
}

}  // namespace
}  // namespace kez
