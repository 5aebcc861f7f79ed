// Plays the window's beep a number of times, each after the one before has
// played and lingered, as a game that plays a card now and then does; for
// counting with strace what the beeps cost the system.
//
//   kez_window_beeps COUNT
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/window/beep_tone.h"
#include "platform/window/window_sound.h"

int main(int argc, char** argv) {
  int count = argc == 2 ? std::atoi(argv[1]) : 0;
  if (count < 1) {
    std::fprintf(stderr, "usage: kez_window_beeps COUNT\n");
    return 2;
  }
  kez::WindowSound sound;
  std::uint64_t now = 0;
  for (int i = 0; i < count; ++i) {
    kez::playBeep(sound, now);
    now += kez::beepMilliseconds + kez::soundLingerMilliseconds;
    kez::stopSoundWhenDone(sound, now);
  }
  kez::stopSound(sound);
  SDL_Quit();
  return 0;
}
