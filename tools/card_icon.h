// The program's icon: the game's card back as the renderer draws it, made
// square and scaled to the size a menu asks for.
#pragma once

#include "png_file.h"

namespace kez {

// The sizes of icon the desktop entry comes with.
constexpr int iconSizes[] = {16, 32, 48, 64, 128, 256};

// The card back, 81 x 80 pixels, set in a square of 81 with a clear bottom
// row, then resampled (each icon pixel the average of the card pixels it
// covers) to `size` x `size`.
Picture cardIcon(int size);

// The same for a home screen that cuts icons to its own shape: opaque, the
// card back on the screen's blue, small enough that its corners stay in the
// circle every shape keeps (four fifths of the icon across).
Picture maskableCardIcon(int size);

}  // namespace kez
