// The tone of the PC speaker's beep: a square wave of about 800 Hz for a
// quarter of a second.
#pragma once

#include <cstdint>
#include <vector>

namespace kez {

constexpr int beepHertz = 800;
constexpr int beepMilliseconds = 250;

// The beep's samples at `sampleRate` samples a second, one channel, signed
// 16 bits, at a fifth of full scale.
std::vector<std::int16_t> beepTone(int sampleRate);

}  // namespace kez
