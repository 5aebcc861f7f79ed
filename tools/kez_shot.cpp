// kez-shot: plays a headless game to a named screen and writes the screen
// as the PC's text mode showed it, a PNG of 720 x 400 pixels (or twice that).
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "command_line.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_scale.h"
#include "png_file.h"
#include "shot_points.h"

namespace {

using namespace kez;

std::string usage() {
  return "usage: kez-shot POINT [-o FILE] [--scale SCALE] [--clock SECONDS] [--mouse]\n"
         "                [--pointer ROW,COLUMN] [--blink shown|hidden]\n"
         "\n"
         "Plays Kez on the headless platform to POINT and writes the screen as a PNG\n"
         "picture of the PC's text mode, 9 x 16 pixels a character.\n"
         "\n"
         "POINT is one of:\n" +
         shotPointsDescribed() +
         "\n"
         "  -o FILE              the picture to write (default POINT.png)\n"
         "  --scale SCALE        the picture's scale (default 1: 720 x 400 pixels), a whole\n"
         "                       number up to 8 or a multiple of 1/16 (1.875), each pixel\n"
         "                       the screen's nearest, as the window draws it\n"
         "  --clock SECONDS      the time of day the game seeds its cards from, in seconds\n"
         "                       since midnight (default 43207, 12:00:07): the same clock\n"
         "                       deals the same game\n"
         "  --mouse              a mouse, made active: the pointer shows where the game\n"
         "                       puts it\n"
         "  --pointer ROW,COLUMN a mouse, and the pointer moved to that cell before the\n"
         "                       picture (not for the options or the opening picture)\n"
         "  --blink shown|hidden the phase of the blinking characters (default shown)\n"
         "  -h, --help           this text\n"
         "  --version            the version\n";
}

struct Settings {
  ShotSettings shot;
  std::string output;
  int sixteenths = scaleSteps;
  bool blinkShown = true;
};

bool parseNumber(const std::string& text, long low, long high, long& value) {
  char* end = nullptr;
  errno = 0;
  long n = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || n < low || n > high) return false;
  value = n;
  return true;
}

// A scale from 1/16 to 8 in sixteenths, written as a decimal number.
bool parseScale(const std::string& text, int& sixteenths) {
  char* end = nullptr;
  errno = 0;
  double scale = std::strtod(text.c_str(), &end);
  if (errno != 0 || end == text.c_str() || *end != '\0' || !(scale > 0 && scale <= 8)) return false;
  double steps = scale * scaleSteps;
  if (steps != static_cast<double>(static_cast<int>(steps))) return false;
  sixteenths = static_cast<int>(steps);
  return true;
}

bool parseCell(const std::string& text, ShotSettings& shot) {
  std::size_t comma = text.find(',');
  long row = 0;
  long column = 0;
  if (comma == std::string::npos || !parseNumber(text.substr(0, comma), 1, screenRows, row) ||
      !parseNumber(text.substr(comma + 1), 1, screenColumns, column)) {
    return false;
  }
  shot.movePointer = true;
  shot.pointerRow = static_cast<int>(row);
  shot.pointerColumn = static_cast<int>(column);
  return true;
}

// One option and its value, if it takes one; false with a message when
// either is wrong.
bool parseOption(const std::string& option, const char* value, Settings& s, std::string& error) {
  long n = 0;
  if (option == "--mouse") {
    s.shot.mouse = true;
    return true;
  }
  if (value == nullptr) {
    error = option + " needs a value";
    return false;
  }
  std::string v = value;
  if (option == "-o") {
    s.output = v;
  } else if (option == "--scale" && parseScale(v, s.sixteenths)) {
  } else if (option == "--clock" && parseNumber(v, 0, 86399, n)) {
    s.shot.clock = static_cast<int>(n);
  } else if (option == "--pointer" && parseCell(v, s.shot)) {
  } else if (option == "--blink" && (v == "shown" || v == "hidden")) {
    s.blinkShown = v == "shown";
  } else if (option == "--scale" || option == "--clock" || option == "--pointer" ||
             option == "--blink") {
    error = "bad value for " + option + ": '" + v + "'";
    return false;
  } else {
    error = "unknown option '" + option + "'";
    return false;
  }
  return true;
}

bool takesValue(const std::string& option) { return option != "--mouse"; }

// Reads the command line; false with a message on a bad one.
bool parseArguments(int argc, char** argv, Settings& s, bool& help, std::string& error) {
  bool pointGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      help = true;
      return true;
    }
    if (argument.rfind("-", 0) == 0) {
      const char* value = takesValue(argument) && i + 1 < argc ? argv[++i] : nullptr;
      if (!parseOption(argument, value, s, error)) return false;
    } else if (pointGiven) {
      error = "one point only: '" + argument + "'";
      return false;
    } else if (!shotPointNamed(argument, s.shot.point)) {
      error = "no such point: '" + argument + "'";
      return false;
    } else {
      pointGiven = true;
    }
  }
  if (!pointGiven) {
    error = "no point named";
    return false;
  }
  if (s.shot.movePointer && shotDuringPause(s.shot.point)) {
    error = "--pointer cannot move the pointer during the " +
            std::string(shotPointName(s.shot.point)) + " screen's pause";
    return false;
  }
  if (s.output.empty()) s.output = std::string(shotPointName(s.shot.point)) + ".png";
  return true;
}

// The image at the scale, as the window draws it.
Picture scaled(const ScreenImage& image, int sixteenths) {
  ScaledImage s = scaleImage(image, sixteenths);
  return {s.width, s.height, std::move(s.rgba)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("%s", versionLine("kez-shot").c_str());
    return 0;
  }
  Settings settings;
  bool help = false;
  std::string error;
  if (!parseArguments(argc, argv, settings, help, error)) {
    std::fprintf(stderr, "kez-shot: %s (see kez-shot --help)\n", error.c_str());
    return 2;
  }
  if (help) {
    std::printf("%s", usage().c_str());
    return 0;
  }
  Shot shot = playToPoint(settings.shot);
  if (!shot.taken) {
    std::fprintf(stderr, "kez-shot: the game never showed the %s screen: %s\n",
                 std::string(shotPointName(settings.shot.point)).c_str(), shot.problem.c_str());
    return 1;
  }
  ScreenImage image;
  renderScreen(shot.cells, settings.blinkShown, shot.pointer, image);
  if (!writePng(settings.output, scaled(image, settings.sixteenths), error)) {
    std::fprintf(stderr, "kez-shot: cannot write %s: %s\n", settings.output.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
