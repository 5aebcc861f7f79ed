// The window platform on SDL's dummy video driver, which opens windows that
// show nowhere; the events a real display would send are pushed into SDL's
// queue.
#include "platform/window/window_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/pc_keys.h"
#include "platform/render/renderer.h"

namespace kez {
namespace {

void pushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void pushKeyDown(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// The scale in sixteenths that the window opens at on the dummy display's
// 1024 x 768 (less a frame: 1.4 at most, far from 1): 1.375, the window
// the picture alone.
constexpr int openedSixteenths = 22;

// A button going down or up over the middle of a cell.
void pushButton(Uint32 type, Uint8 button, int row, int column) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = ((column - 1) * glyphWidth + glyphWidth / 2) * openedSixteenths / 16;
  e.button.y = ((row - 1) * glyphHeight + glyphHeight / 2) * openedSixteenths / 16;
  SDL_PushEvent(&e);
}

Uint32 pushQKeyLater(Uint32, void*) {
  pushText("q");
  return 0;
}

class WindowPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(window.open(error)) << error;
  }

  WindowPlatform window;
};

TEST_F(WindowPlatformTest, KeysAndTextReachTheGameInOrderAsThePcGaveThem) {
  pushText("d");
  pushKeyDown(SDL_SCANCODE_F1, SDLK_F1);
  pushKeyDown(SDL_SCANCODE_D, SDLK_d, KMOD_LALT);
  pushText("d");  // what X types for Alt+D: no key of its own
  pushText("?");
  pushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);  // the window's full screen
  pushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_EQ(window.readKey(), "d");
  EXPECT_EQ(window.readKey(), extendedKey(59));
  EXPECT_EQ(window.readKey(), extendedKey(32));
  EXPECT_EQ(window.readKey(), extendedKey(59));
  EXPECT_EQ(window.readKey(), "\r");
  EXPECT_EQ(window.readKey(), "");
}

// SDL sends a key going down and then the text it types; each number-row
// key here gives its digit once, whatever the layout types.
TEST_F(WindowPlatformTest, TheNumberRowGivesEachDigitOnceOnEveryLayout) {
  pushKeyDown(SDL_SCANCODE_1, SDLK_1);  // French: & without Shift
  pushText("&");
  pushKeyDown(SDL_SCANCODE_2, SDLK_2);  // é
  pushText("\xC3\xA9");
  pushText("\xC3\xA7");  // ç from an input method, with no key of its own
  pushKeyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
  pushKeyDown(SDL_SCANCODE_3, SDLK_3, KMOD_LSHIFT);  // French with Shift: 3
  pushText("3");
  pushKeyDown(SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT);
  pushKeyDown(SDL_SCANCODE_2, SDLK_2, KMOD_RALT);  // French AltGr: ~
  pushText("~");
  pushKeyDown(SDL_SCANCODE_4, SDLK_4);  // US or German: 4
  pushText("4");
  pushKeyDown(SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT);  // US with Shift: !
  pushText("!");
  pushKeyDown(SDL_SCANCODE_5, SDLK_5);  // a key whose text never comes
  pushKeyDown(SDL_SCANCODE_D, SDLK_d);
  pushText("\xC3\xA9");  // é typed by the letter key after it: no digit
  std::string read;
  for (std::string key = window.readKey(); !key.empty(); key = window.readKey()) read += key;
  EXPECT_EQ(read,
            "12\x87"
            "3~4!\x82");
}

TEST_F(WindowPlatformTest, HoldsFifteenKeysAndRefusesTheRest) {
  pushText("abcdefghijklmnopqrst");
  std::string read;
  for (std::string key = window.readKey(); !key.empty(); key = window.readKey()) read += key;
  EXPECT_EQ(read, "abcdefghijklmno");
}

// Presses and releases that come between two reads: the first read shows
// every button held meanwhile, the next the release, so a chord reads as
// both buttons; a button pressed after it shows at the read after that.
TEST_F(WindowPlatformTest, ButtonsBetweenTwoReadsShowTogetherSoAChordShowsBothButtons) {
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 16, 11);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 16, 11);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 16, 11);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 16, 11);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 25, 80);
  const int expected[] = {leftButtonBit | rightButtonBit, 0, middleButtonBit};
  for (int buttons : expected) {
    PointerReading r = window.readPointer();
    EXPECT_EQ(r.buttons, buttons);
    EXPECT_EQ(r.row, buttons == middleButtonBit ? 25 : 16);
    EXPECT_EQ(r.column, buttons == middleButtonBit ? 80 : 11);
  }
}

// SDL's event wait ends when an event comes from elsewhere meanwhile: a
// pause of 0 seconds returns once the key pushed by a timer has come.
TEST_F(WindowPlatformTest, AWaitUntilInputEndsAtAnEventFromAnotherThread) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  SDL_TimerID timer = SDL_AddTimer(50, pushQKeyLater, nullptr);
  window.pause(0);
  EXPECT_EQ(window.readKey(), "q");
  SDL_RemoveTimer(timer);
}

TEST_F(WindowPlatformTest, AnIdleWindowDrawsAgainOnlyWhenTheBlinkTurns) {
  ScreenSnapshot cells{};
  window.present(cells);
  long drawn = window.framesDrawn();
  window.sleepMilliseconds(600);
  EXPECT_EQ(window.framesDrawn(), drawn) << "nothing blinks: nothing to draw";
  cells[cellIndex(1, 1)] = 'A';
  cells[cellIndex(1, 1) + 1] = 0x80 | 0x1F;  // blinking white on blue
  window.present(cells);
  drawn = window.framesDrawn();
  window.sleepMilliseconds(1000);
  long blinks = window.framesDrawn() - drawn;
  EXPECT_GT(blinks, 1);
  EXPECT_LE(blinks, 1000 / (blinkCycleMilliseconds / 2) + 1) << "more often than the blink turns";
}

TEST_F(WindowPlatformTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        window.readKey();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kez
