// Plays a game on the headless platform to one of the screens kez-shot
// pictures, through the game's own input path: the options answered with
// keys, F1, F2 or X typed at Player 1's first prompt, a hand played by the
// test driver.
#pragma once

#include <string>
#include <string_view>

#include "platform/cells.h"
#include "platform/render/renderer.h"

namespace kez {

enum class ShotPoint { options, opening, table, help, scoresheet, boss, handEnd };

// The point's name on the command line ("hand-end"), and back; false for a
// name that is none of them.
std::string_view shotPointName(ShotPoint point);
bool shotPointNamed(std::string_view name, ShotPoint& point);

// What every point's name means, for the help text.
std::string shotPointsDescribed();

// Whether the point is taken during a timed pause (the options screen, the
// opening picture), when no pointer move is read, rather than while the game
// waits for Player 1.
bool shotDuringPause(ShotPoint point);

// The time of day the end-to-end tests fix the clock at, 12:00:07.
constexpr int defaultShotClock = 12 * 3600 + 7;

struct ShotSettings {
  ShotPoint point = ShotPoint::table;
  int clock = defaultShotClock;  // seconds since midnight: the same clock, the same game
  bool mouse = false;            // a pointer source, and "y" to the mouse question
  bool movePointer = false;      // the pointer moved to (pointerRow, pointerColumn) first
  int pointerRow = 1;
  int pointerColumn = 1;
};

struct Shot {
  bool taken = false;
  ScreenSnapshot cells{};
  PointerCell pointer;
  std::string problem;  // why the point was not reached
};

Shot playToPoint(const ShotSettings& settings);

}  // namespace kez
