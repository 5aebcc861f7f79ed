// Where the screen's picture goes in the window: at the largest whole-number
// scale that fits, centred, with black bars around it, so every PC pixel is
// the same square of the window's pixels.
#pragma once

namespace kez {

// The picture's place in the window's drawing area, in its pixels.
struct ScreenPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The place for an area of that size. An area too small for scale 1 gets
// the picture shrunk to fit, its aspect kept.
ScreenPlace placeScreen(int areaWidth, int areaHeight);

struct ScreenCell {
  int row = 1;
  int column = 1;
};

// The cell under a pixel of the area, from 1; a pixel on a bar gives a
// cell beyond that edge of the screen.
ScreenCell cellAt(const ScreenPlace& place, int x, int y);

// The scale a new window opens at: the largest whole number at which the
// display's usable area takes the window with its frame, at least 1.
int startScale(int usableWidth, int usableHeight);

}  // namespace kez
