// The window platform on SDL's dummy video driver, which opens windows that
// show nowhere; the events a real display would send are pushed into SDL's
// queue.
#include "platform/window/window_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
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

// A key as SDL sends it on a keyboard of some layout: going down, by its
// place, then the text its label types.
void pushTyped(SDL_Scancode place, const char* text, Uint16 mod = KMOD_NONE) {
  pushKeyDown(place, SDLK_UNKNOWN, mod);
  pushText(text);
}

struct LayoutRun {
  const char* layout;
  std::function<void()> press;
  std::string asCommands;  // the keys read as commands and numbers
  std::string asTyped;     // the same keys read as typed text
};

// The keys of each layout come through the window read both ways, in order
// and each once: the number row's digits and a non-Latin layout's letters
// by their places where a command or a number is read, the labels where
// text is; Shift and AltGr as typed; text that no key went down for (an
// input method's) as typed, and a key whose text never came gives none.
TEST_F(WindowPlatformTest, EachLayoutsKeysReadAsCommandsByPlaceAndAsTypedByLabel) {
  const LayoutRun runs[] = {
      {"us",
       [] {
         pushTyped(SDL_SCANCODE_D, "d");
         pushTyped(SDL_SCANCODE_1, "1");
         pushTyped(SDL_SCANCODE_1, "!", KMOD_LSHIFT);
       },
       "d1!", "d1!"},
      {"fr",
       [] {
         pushTyped(SDL_SCANCODE_1, "&");
         pushTyped(SDL_SCANCODE_2, "\xC3\xA9");
         pushText("\xC3\xA7");  // from an input method, with no key of its own
         pushTyped(SDL_SCANCODE_3, "3", KMOD_LSHIFT);
         pushTyped(SDL_SCANCODE_2, "~", KMOD_RALT);
         pushTyped(SDL_SCANCODE_6, "-");
         pushKeyDown(SDL_SCANCODE_5, SDLK_UNKNOWN);  // a key whose text never comes
         pushTyped(SDL_SCANCODE_Q, "a");
       },
       "12\x87"
       "3~6a",
       "&\x82\x87"
       "3~-a"},
      {"de",
       [] {
         pushTyped(SDL_SCANCODE_Y, "z");
         pushTyped(SDL_SCANCODE_SEMICOLON, "\xC3\xB6");
         pushTyped(SDL_SCANCODE_4, "4");
       },
       "z\x94"
       "4",
       "z\x94"
       "4"},
      {"ru",
       [] {
         pushTyped(SDL_SCANCODE_Y, "\xD0\xBD");               // н
         pushTyped(SDL_SCANCODE_D, "\xD0\x92", KMOD_LSHIFT);  // В
         pushTyped(SDL_SCANCODE_2, "2");
       },
       "yD2", "2"},
      {"dvorak",
       [] {
         pushTyped(SDL_SCANCODE_H, "d");
         pushTyped(SDL_SCANCODE_T, "y");
       },
       "dy", "dy"},
  };
  for (const LayoutRun& run : runs) {
    for (bool typed : {false, true}) {
      run.press();
      std::string read;
      for (int i = 0; i < 20; ++i) read += typed ? window.readTypedKey() : window.readKey();
      EXPECT_EQ(read, typed ? run.asTyped : run.asCommands)
          << run.layout << (typed ? ", as typed" : ", as commands");
    }
  }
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

// An ending signal, sent to the process as kill(1) sends it, ends a game
// waiting for a key, by that signal, and asks nothing though a key has
// come (a game under way).
TEST_F(WindowPlatformTest, AnEndingSignalEndsAWaitingGameByThatSignal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    EXPECT_EXIT(
        {
          pushText("a");
          window.readKey();
          kill(getpid(), signal);
          window.pause(0);
        },
        ::testing::KilledBySignal(signal), "")
        << signal;
  }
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
