// Where the screen's picture goes in the window: at the scale fitScale
// gives for the window's drawing area (a whole number, or a sixteenth step
// where a whole one would leave the picture much smaller than the room),
// centred, with black bars around it.
#pragma once

namespace kez {

// The picture's place in the window's drawing area, in its pixels, and the
// scale it is drawn at, in sixteenths.
struct ScreenPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int sixteenths = 16;
};

ScreenPlace placeScreen(int areaWidth, int areaHeight);

struct ScreenCell {
  int row = 1;
  int column = 1;
};

// The cell under a pixel of the area, from 1; a pixel on a bar gives a
// cell beyond that edge of the screen.
ScreenCell cellAt(const ScreenPlace& place, int x, int y);

// Whether a cell is one of the screen's, not beyond an edge.
bool onScreen(const ScreenCell& cell);

// The scale a new window opens at, in sixteenths: the one fitScale gives
// for the display's usable area less a window manager's frame, at least
// a whole one (the window's least size).
int openingScale(int usableWidth, int usableHeight);

}  // namespace kez
