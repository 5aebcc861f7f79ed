// Pictures as PNG files, through libpng: written without an alpha channel
// (the screen is opaque), read back as RGBA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kez {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row by row from the top left, four bytes a pixel
};

// Writes the picture; on failure returns false with libpng's message.
bool writePng(const std::string& path, const Picture& picture, std::string& error);

// Reads a PNG of any kind as RGBA; on failure returns false with the message.
bool readPng(const std::string& path, Picture& picture, std::string& error);

}  // namespace kez
