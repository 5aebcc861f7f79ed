// The scale the screen's picture is shown at and its pixels drawn at that
// scale: what the window fits to its drawing area (the page fits its canvas
// by the same rule) and what kez-shot draws a larger picture at.
//
// A scale is counted in sixteenths. It is a whole number wherever that
// reaches wholeShare of the largest scale that fits, so that every pixel of
// the PC is the same square; else the largest multiple of 1/16 that fits,
// so that every text row (16 pixels of the PC) is the same whole number of
// pixels and the picture as large as the room allows. Every pixel drawn
// shows the PC's pixel nearest it: at a sixteenth step a PC pixel is the
// whole part of the scale or one more across and down.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/renderer.h"

namespace kez {

constexpr int scaleSteps = 16;  // sixteenths in a whole scale
constexpr double wholeShare = 0.85;

// The scale for room of that many pixels, in sixteenths; at least 1.
int fitScale(int width, int height);

// A length of the PC's pixels at a scale; exact for the picture's sides,
// which are multiples of 16.
int scaledLength(int length, int sixteenths);

// The pixel of a line `length` pixels long that pixel `at` of the same line
// drawn `scaled` pixels long shows.
int nearestSource(int at, int length, int scaled);

// The first pixel of the line drawn `scaled` long that shows pixel `from`
// of the line or one after it; `scaled` for `from` == `length`.
int firstShowing(int from, int length, int scaled);

struct ScaledImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row by row, four bytes a pixel
};

// The picture drawn at the scale, each pixel the nearest of the picture's.
ScaledImage scaleImage(const ScreenImage& image, int sixteenths);

}  // namespace kez
