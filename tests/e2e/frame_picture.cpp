// Draws a frame as a display shows it (4000 bytes of cells, the pointer and
// the blink already in them) whole, into a PNG of 720 x 400 pixels: the
// picture a page or a window drawing only what changed must end up with.
//
//   kez_frame_picture FRAME PNG
//
// Exits 0 when the picture is written, 1 when the frame cannot be read or
// the picture written, 2 on a wrong command line.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "png_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kez_frame_picture FRAME PNG\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  kez::ScreenSnapshot frame{};
  if (!in || bytes.size() != frame.size()) {
    std::fprintf(stderr, "kez_frame_picture: %s is not a frame of %zu bytes\n", argv[1],
                 frame.size());
    return 1;
  }
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(bytes[i]);
  kez::ScreenImage image;
  kez::renderScreen(frame, true, {}, image);  // the frame shows its blink and pointer already
  kez::Picture picture{kez::imageWidth, kez::imageHeight, image.rgba};
  std::string error;
  if (!kez::writePng(argv[2], picture, error)) {
    std::fprintf(stderr, "kez_frame_picture: %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  return 0;
}
