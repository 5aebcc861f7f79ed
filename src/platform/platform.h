// The seam between the game and the machine it runs on: the display, the
// keyboard, the clock, the speaker and the pointer. The game reaches it only
// through GameState::platform. It has one implementation for each place the
// game runs: headless (the tests, the simulator, the pictures), the
// terminal, the window and the web page, in the folders beside this file.
#pragma once

#include <string>

#include "platform/cells.h"

namespace kez {

// One reading of the pointer source: the text cell under the pointer and
// the buttons held (bit 0 left, bit 1 right, bit 2 middle).
struct PointerReading {
  int row = 1;
  int column = 1;
  int buttons = 0;
};

constexpr int leftButtonBit = 1;
constexpr int rightButtonBit = 2;
constexpr int middleButtonBit = 4;

// The number of polls in a row that find nothing, with no wait between them,
// after which the game counts as waiting for input: every platform waits in
// earnest from then on (the headless one hands the turn to its script).
constexpr int waitingPolls = 64;

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows the cells on the real display. Called by the console before every
  // wait and poll, so game code never asks for a refresh itself.
  virtual void present(const ScreenSnapshot& cells) = 0;

  // Told just before a present which rows changed since the present before
  // it, so that a platform keeping a copy of the cells need copy only those.
  // A present without this note may have changed any row.
  virtual void noteChangedRows(RowSet /*rows*/) {}

  // Told just before a present where the console's position is (row and
  // column from 1; the column may be 81, past a row's last cell): where
  // the game wrote last, right after the prompt while it waits. A display
  // with a cursor of its own leaves it there, hidden, for readers that
  // follow the cursor.
  virtual void noteCursor(int /*row*/, int /*column*/) {}

  // Non-blocking: "" when no key is waiting, one character for an ordinary
  // key, NUL followed by the PC scan code for an extended key. The key as a
  // command or a number: where the keyboard's layout types no such thing on
  // a key, the key's place gives it (the number row's digits, the letters
  // of a layout without Latin ones; platform/core/layout_keys.h).
  virtual std::string readKey() = 0;

  // The same read for text the player types (a name): the key as its label
  // types it, "" for a key that types nothing the game can show. A platform
  // that knows no places gives the same key as readKey.
  virtual std::string readTypedKey() { return readKey(); }

  // Waits whole seconds, less when a key is pressed during the wait; the key
  // stays for the next readKey. A key already waiting when the pause begins
  // does not end it. A pause of 0 seconds lasts until a key is pressed.
  virtual void pause(int seconds) = 0;

  // A short wait that no key ends (the spinner steps of a computer turn).
  virtual void sleepMilliseconds(int milliseconds) = 0;

  virtual void beep() = 0;

  // The game has ended (quit, or won and the question of another asked):
  // until the next key or click starts another, nothing is lost if the
  // program ends, so a platform that asks before a game under way is left
  // asks no more.
  virtual void gameEnded() {}
  virtual int secondsSinceMidnight() = 0;

  // The pointer source behind the mouse services.
  virtual bool pointerPresent() = 0;
  virtual std::string pointerVersion() = 0;
  virtual PointerReading readPointer() = 0;
  virtual void setPointerShown(bool shown) = 0;
  virtual void movePointer(int row, int column) = 0;
  virtual void resetPointer() = 0;
};

}  // namespace kez
