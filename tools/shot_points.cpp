#include "shot_points.h"

#include <array>
#include <cstddef>

#include "driver/player_driver.h"
#include "driver/screen_rows.h"
#include "flow/program.h"
#include "platform/core/pc_keys.h"

namespace kez {

namespace {

using driver::HeadlessGame;
using driver::PlayerDriver;

bool rowHas(const ScreenSnapshot& cells, int row, std::string_view text) {
  return driver::rowText(cells, row).find(text) != std::string::npos;
}

bool showsOptions(const ScreenSnapshot& cells) {
  return rowHas(cells, 11, "Parameters okay? (Y/N) : ");
}
bool showsOpening(const ScreenSnapshot& cells) { return rowHas(cells, 12, "C A R D"); }
bool showsFirstPrompt(const ScreenSnapshot& cells) {
  return rowHas(cells, 20, ", please play a card (");
}
bool showsHelp(const ScreenSnapshot& cells) { return rowHas(cells, 9, "H O W   T O   S C O R E"); }
bool showsScoresheet(const ScreenSnapshot& cells) { return rowHas(cells, 7, "Kez  Scoresheet"); }
bool showsBoss(const ScreenSnapshot& cells) {
  return driver::rowText(cells, 1).rfind("A:\\>", 0) == 0;
}
bool showsHandEnd(const ScreenSnapshot& cells) {
  return rowHas(cells, 1, "is out of cards and has won this hand.");
}

struct PointInfo {
  ShotPoint point;
  std::string_view name;
  std::string_view description;
  bool duringPause;
  bool (*shows)(const ScreenSnapshot&);
};

constexpr std::array<PointInfo, 7> points = {{
    {ShotPoint::options, "options", "the options screen, answered, before the game starts", true,
     showsOptions},
    {ShotPoint::opening, "opening", "the opening picture", true, showsOpening},
    {ShotPoint::table, "table", "the table at Player 1's first prompt", false, showsFirstPrompt},
    {ShotPoint::help, "help", "the help page (F1 at the first prompt)", false, showsHelp},
    {ShotPoint::scoresheet, "scoresheet", "the scoresheet (F2 at the first prompt)", false,
     showsScoresheet},
    {ShotPoint::boss, "boss", "the boss screen (X twice at the first prompt)", false, showsBoss},
    {ShotPoint::handEnd, "hand-end", "the end of the first hand, Player 1 played by the driver",
     false, showsHandEnd},
}};

constexpr bool inTheOrderOfShotPoint() {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].point != static_cast<ShotPoint>(i)) return false;
  }
  return true;
}
static_assert(inTheOrderOfShotPoint());

const PointInfo& infoOf(ShotPoint point) { return points[static_cast<std::size_t>(point)]; }

// Whether keys open the point's screen from Player 1's first prompt.
bool openedByKeys(ShotPoint point) {
  return point == ShotPoint::help || point == ShotPoint::scoresheet || point == ShotPoint::boss;
}

// Types the keys that open the point's screen at Player 1's first prompt.
// The first key of the game is never taken as the boss key, so the boss
// screen takes a second X.
void typeOpeningKeys(ShotPoint point, HeadlessPlatform& platform) {
  if (point == ShotPoint::help) platform.typeKey(extendedKey(functionKey(1).plain));
  if (point == ShotPoint::scoresheet) platform.typeKey(extendedKey(functionKey(2).plain));
  if (point == ShotPoint::boss) platform.typeKeys("xx");
}

// The options as the end-to-end tests answer them: Enter for the name, a
// pause of 1 second, Enter for the points and the two questions, "y" to the
// parameters, and "y" to the mouse when there is one.
std::string optionKeys(bool mouse) { return mouse ? "\r1\r\r\ryy" : "\r1\r\r\ry"; }

// A game on its way to the point, and the shot once taken.
struct Run {
  const ShotSettings& settings;
  const PointInfo& info;
  HeadlessGame& game;
  PlayerDriver driver;
  bool keyTyped = false;
  bool pointerMoved = false;
  Shot shot;

  void take() {
    HeadlessPlatform& p = game.platform;
    shot.taken = true;
    shot.cells = p.presented;
    shot.pointer = {p.pointerIsShown, p.pointer.row, p.pointer.column};
  }

  // At a pause: the options screen and the opening picture stay for a few
  // seconds before the game goes on.
  void atPause() {
    if (!shot.taken && info.duringPause && info.shows(game.platform.presented)) take();
  }

  // While the game waits for Player 1. Scripting nothing ends the run.
  void atWait() {
    if (shot.taken || info.duringPause) return;
    HeadlessPlatform& p = game.platform;
    bool opened = !openedByKeys(info.point) || keyTyped;
    if (opened && info.shows(p.presented)) {
      if (settings.movePointer && !pointerMoved) {
        pointerMoved = true;
        p.movePointerTo(settings.pointerRow, settings.pointerColumn);
        return;
      }
      take();
    } else if (!opened && showsFirstPrompt(p.presented)) {
      keyTyped = true;
      typeOpeningKeys(info.point, p);
    } else if (info.point == ShotPoint::handEnd) {
      driver::answerAsDriver(game, driver);
    }
  }
};

}  // namespace

std::string_view shotPointName(ShotPoint point) { return infoOf(point).name; }

bool shotPointNamed(std::string_view name, ShotPoint& point) {
  for (const PointInfo& info : points) {
    if (info.name == name) {
      point = info.point;
      return true;
    }
  }
  return false;
}

std::string shotPointsDescribed() {
  std::string text;
  for (const PointInfo& info : points) {
    text += "  " + std::string(info.name) + std::string(12 - info.name.size(), ' ') +
            std::string(info.description) + "\n";
  }
  return text;
}

bool shotDuringPause(ShotPoint point) { return infoOf(point).duringPause; }

Shot playToPoint(const ShotSettings& settings) {
  HeadlessGame game;
  HeadlessPlatform& platform = game.platform;
  platform.startSecondsSinceMidnight = settings.clock;
  platform.pointerDriverPresent = settings.mouse || settings.movePointer;
  platform.maxVirtualMilliseconds = 24L * 3600 * 1000;
  platform.typeKeys(optionKeys(platform.pointerDriverPresent));
  Run run{settings, infoOf(settings.point), game, {}, false, false, {}};
  driver::attachDriver(game, run.driver);
  platform.setIdleHandler([&run](HeadlessPlatform&) { run.atWait(); });
  platform.setPauseObserver([&run](HeadlessPlatform&, int) { run.atPause(); });
  HeadlessOutcome outcome = runHeadless(platform, [&game] { programStart(game.g); });
  run.shot.problem = outcome.end == HeadlessEnd::returned ? "the game ended" : outcome.why;
  return run.shot;
}

}  // namespace kez
