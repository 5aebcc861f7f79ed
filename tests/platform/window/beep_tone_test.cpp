/*
 * Splits the beep into runs of one sign, to check length, pitch and loudness at four sample rates.
 */
#include "platform/window/beep_tone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace kez {
namespace {

// The lengths of the runs of samples of one sign.
std::vector<int> halfPeriods(const std::vector<std::int16_t>& samples) {
  std::vector<int> runs;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Zero counts as not positive, so it would join a negative run.
    if (i == 0 || (samples[i] > 0) != (samples[i - 1] > 0)) runs.push_back(0);
    ++runs.back();
  }
  return runs;
}

TEST(BeepTone, IsA800HertzSquareWaveForAQuarterSecondAtAnyRate) {
  for (int rate : {8000, 22050, 44100, 48000}) {
    std::vector<std::int16_t> tone = beepTone(rate);
    EXPECT_EQ(static_cast<int>(tone.size()), rate / 4) << rate;
    std::vector<int> runs = halfPeriods(tone);
    EXPECT_EQ(runs.size(), 400u) << rate;  // 200 periods of 800 Hz
    // Within one sample of the half period, rate / 1600, in whole numbers: 44100 gives 27.56, so
    // 27 and 28 pass.
    for (int run : runs) EXPECT_LE(std::abs(run * 1600 - rate), 1600) << rate;
    for (std::int16_t s : tone) EXPECT_EQ(std::abs(s), std::abs(tone[0])) << rate;
    EXPECT_GT(std::abs(tone[0]), 0) << rate;
  }
}

}  // namespace
}  // namespace kez
