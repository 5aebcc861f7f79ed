// The speaker: the beep played through SDL's audio. The audio is started
// only to play a beep and stopped a little after it, so an idle game keeps
// no sound thread awake. Without an audio device the beep is silent: the
// audio is looked for once a run, at the first beep, and once found missing
// never again, so that a beep costs nothing where there is no sound.
#pragma once

#include <SDL_audio.h>

#include <cstdint>

namespace kez {

struct WindowSound {
  bool started = false;          // SDL's audio subsystem is up
  SDL_AudioDeviceID device = 0;  // 0: none open
  int sampleRate = 0;            // the open device's
  std::uint64_t stopAtMilliseconds = 0;
  bool missing = false;  // no audio to be had: the beeps are silent for the run
};

// How long the audio stays up after a beep has played, for the next one.
constexpr int soundLingerMilliseconds = 2000;

// Plays the beep, from its start again if one is playing; `now` on the
// clock of SDL_GetTicks64.
void playBeep(WindowSound& sound, std::uint64_t now);

// Stops the audio once the last beep has played and lingered.
void stopSoundWhenDone(WindowSound& sound, std::uint64_t now);

void stopSound(WindowSound& sound);

}  // namespace kez
