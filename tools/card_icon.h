// The program's icon as a picture for a PNG file (card_back_icon.h), at the
// sizes the menu entry comes with.
#pragma once

#include "png_file.h"

namespace kez {

// The sizes of icon the desktop entry comes with.
constexpr int iconSizes[] = {16, 32, 48, 64, 128, 256};

// The icon at `size` x `size` pixels (cardBackIcon).
Picture cardIcon(int size);

// The same for a home screen that cuts icons to its own shape: opaque, the
// card back on the screen's blue, small enough that its corners stay in the
// circle every shape keeps (four fifths of the icon across).
Picture maskableCardIcon(int size);

}  // namespace kez
