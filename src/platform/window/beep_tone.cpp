#include "platform/window/beep_tone.h"

namespace kez {

std::vector<std::int16_t> beepTone(int sampleRate) {
  constexpr std::int16_t level = 32767 / 5;
  long count = static_cast<long>(sampleRate) * beepMilliseconds / 1000;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count > 0 ? count : 0));
  for (long i = 0; i < count; ++i) {
    // The half period a sample falls in, counted in whole samples so the
    // wave keeps its pitch at any rate.
    long half = i * 2 * beepHertz / sampleRate;
    samples[static_cast<std::size_t>(i)] =
        half % 2 == 0 ? level : static_cast<std::int16_t>(-level);
  }
  return samples;
}

}  // namespace kez
