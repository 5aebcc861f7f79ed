// The entry point every fuzz target defines. libFuzzer calls it with each
// input it makes; the regression runner calls it with each kept input.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
