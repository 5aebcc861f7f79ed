#include "platform/window/leave_question.h"

#include <SDL_messagebox.h>

#include "platform/window/ending_signals.h"

namespace kez {

namespace {

constexpr int leaveButton = 1;
constexpr int playOnButton = 0;

// The game's own colours: white on the PC's blue, the buttons cyan with a
// yellow border.
constexpr SDL_MessageBoxColorScheme gameColours{{
    {0, 0, 170},      // background
    {255, 255, 255},  // text
    {255, 255, 85},   // button border
    {0, 170, 170},    // button background
    {255, 255, 85},   // button under the mouse: its text
}};

}  // namespace

bool playerLeaves(SDL_Window* window) {
  const SDL_MessageBoxButtonData buttons[] = {
      {0, leaveButton, "Leave"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
       playOnButton, "Play on"},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_WARNING | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  box.window = window;
  box.title = "Leave Kez?";
  box.message = "A game is under way. Leaving ends it, and nothing of it is kept.";
  box.numbuttons = 2;
  box.buttons = buttons;
  box.colorScheme = &gameColours;
  int chosen = playOnButton;
  askingAside(true);
  int shown = SDL_ShowMessageBox(&box, &chosen);
  askingAside(false);
  return shown != 0 || chosen == leaveButton;
}

}  // namespace kez
