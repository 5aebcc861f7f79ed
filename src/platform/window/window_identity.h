// How the desktop knows the window: its class, which the menu entry names
// (StartupWMClass) so that a taskbar ties the window to its entry, and its
// icon. Both are set before the window is first shown, as desktops read
// them when a window appears.
#pragma once

#include <SDL_video.h>

#include <cstdint>
#include <vector>

namespace kez {

constexpr char windowClass[] = "kez-window";

struct WindowIcon {
  int size = 0;                    // pixels square; 0 for none
  std::vector<std::uint8_t> rgba;  // row by row, four bytes a pixel
};

// Gives the window, not yet shown, its class (on X) and its icon.
void identifyWindow(SDL_Window* window, const WindowIcon& icon);

}  // namespace kez
