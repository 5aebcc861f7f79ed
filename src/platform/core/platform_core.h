// What the terminal, the window and the web page do alike behind the seam:
// the keys typed ahead (15, as on the PC), the pointer and its clicks
// (pointer_state.h), the frame a display is given (display_frames.h), and
// every wait, spent in the platform's own "take input for up to so long".
// A platform derives from it, gives its clock, its look at the input and
// its drawing, and keeps only what is its own.
//
// The waits keep the PC's rules. A pause ends early at a key pressed
// during it, and the key stays to be read; a key already waiting when it
// begins does not end it; a pause of 0 seconds lasts until a key. The game
// does not read the mouse during a pause: clicks made meanwhile are not
// seen. A sleep (a spinner step) lasts its time whatever comes. A poll
// that finds nothing returns at once until the game has polled long enough
// to count as waiting; from then on it waits until input comes or the
// display must change (a frame due, the blink turning), so a game waiting
// for its player is not woken at all.
#pragma once

#include <string>
#include <utility>

#include "platform/core/display_frames.h"
#include "platform/core/idle_polls.h"
#include "platform/core/key_buffer.h"
#include "platform/core/pointer_state.h"
#include "platform/platform.h"

namespace kez {

class PlatformCore : public Platform {
 public:
  void present(const ScreenSnapshot& cells) override;
  std::string readKey() override;
  std::string readTypedKey() override;
  void pause(int seconds) override;
  void sleepMilliseconds(int milliseconds) override;
  PointerReading readPointer() override;
  void setPointerShown(bool shown) override;
  void movePointer(int row, int column) override;
  void resetPointer() override;

  // Frames given to the display since the start.
  long long framesDrawn() const { return frames_.framesDrawn; }
  // Looks at the input that were let wait (for a time, or until input):
  // each one a wake-up of the program when it ends without input.
  long long waitingLooks() const { return waitingLooks_; }

 protected:
  // The platform's monotonic clock, in microseconds.
  virtual long long nowMicroseconds() = 0;

  // Takes the input that has come, first waiting up to `wait` microseconds
  // for some (0: not at all; -1: until some comes), less where the platform
  // has a time of its own to keep. Keys go in through takeKey, the mouse
  // through takePointer.
  virtual void takeInput(long long wait) = 0;

  // Shows a frame; `damage` holds the cells in which it differs from the
  // frame before (every cell when the display is drawn whole).
  virtual void drawFrame(const ScreenSnapshot& frame, const CellSet& damage) = 0;

  // The game moved the pointer to this cell; a platform that can moves the
  // mouse with it.
  virtual void pointerPlaced(int /*row*/, int /*column*/) {}

  // A key pressed; false when the buffer is full and it is refused. A key
  // of a keyboard whose layout the platform knows comes both ways the game
  // may read it (layout_keys.h); any other is the same both ways.
  bool takeKey(PcKey key);
  bool takeKey(std::string key) { return takeKey(sameBothWays(std::move(key))); }

  // The mouse over a cell of the screen with the buttons `held`; `motion`
  // when it moved there rather than pressed or let go in place.
  void takePointer(int row, int column, int held, bool motion);

  // The mouse off the screen (over a bar) with the buttons `held`.
  void takePointerAway(int held);

  // The game was held for so long (not its own time: pauses and sleeps go
  // on afterwards for what they had left); the clicks made are forgotten.
  void noteHeld(long long microseconds);

  // The display lost its picture: every cell is drawn again now.
  void redrawWhole();

  // Whether the display can be seen at all; shown again, it is drawn whole.
  void setVisible(bool visible);

  // Whether the frames hide blinking characters in the blink's second half
  // (the default), or keep them for a display that blinks them itself.
  void setFramesBlink(bool blink);

  // How the display is paced: the least time between two frames and
  // whether the answer to input goes out at once (frame_pacing.h).
  void setPacing(long long frame, long long steady, bool answersAtOnce);

  // The cells as the game last presented them.
  const ScreenSnapshot& presentedCells() const { return frames_.cells; }

  // When the frame being drawn was made, on the platform's clock: the time
  // its pacing counts from.
  long long frameMadeAt() const { return frames_.pacing.lastRefresh; }

  const PointerState& pointer() const { return pointer_; }
  bool pointerShown() const { return pointerShown_; }

 private:
  PcKey nextKey();
  void look(long long wait);
  template <typename NothingRead>
  void lookThenWait(NothingRead nothingRead);
  void waitFor(long long microseconds, bool endOnKey);
  void answered();
  void pointerChanged(bool byMouse);
  void draw();

  DisplayFrames frames_;
  KeyBuffer keys_;
  long long keysPressed_ = 0;  // since the start, refused ones too
  PointerState pointer_;
  bool pointerShown_ = false;
  bool pointerReadSinceKeyRead_ = false;  // the game reads the mouse before the keys
  bool pointerToOffer_ = false;           // the game changed the pointer since the last offer
  IdlePolls idlePolls_;
  long long heldMicroseconds_ = 0;
  long long waitingLooks_ = 0;
};

}  // namespace kez
