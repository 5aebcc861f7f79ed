#include "platform/window/window_sound.h"

#include <SDL.h>

#include <vector>

#include "platform/window/beep_tone.h"

namespace kez {

namespace {

// Starts the audio and opens the default device, unless open already;
// false, with nothing left running, where there is none, and from then on
// without looking again. With no device listed none is opened, so that an
// audio library which reports a missing sound card on standard error is not
// asked to.
bool openDevice(WindowSound& sound) {
  if (sound.device != 0) return true;
  if (sound.missing) return false;
  if (!sound.started) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      sound.missing = true;
      return false;
    }
    sound.started = true;
  }
  if (SDL_GetNumAudioDevices(0) != 0) {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    sound.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    sound.sampleRate = have.freq;
  }
  if (sound.device == 0 || sound.sampleRate <= 0) {
    stopSound(sound);
    sound.missing = true;
    return false;
  }
  return true;
}

}  // namespace

void playBeep(WindowSound& sound, std::uint64_t now) {
  if (!openDevice(sound)) return;
  std::vector<std::int16_t> tone = beepTone(sound.sampleRate);
  SDL_ClearQueuedAudio(sound.device);
  SDL_QueueAudio(sound.device, tone.data(), static_cast<Uint32>(tone.size() * sizeof tone[0]));
  SDL_PauseAudioDevice(sound.device, 0);
  sound.stopAtMilliseconds = now + beepMilliseconds + soundLingerMilliseconds;
}

void stopSoundWhenDone(WindowSound& sound, std::uint64_t now) {
  if (sound.started && now >= sound.stopAtMilliseconds) stopSound(sound);
}

void stopSound(WindowSound& sound) {
  if (sound.device != 0) SDL_CloseAudioDevice(sound.device);
  sound.device = 0;
  sound.sampleRate = 0;
  if (sound.started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sound.started = false;
}

}  // namespace kez
