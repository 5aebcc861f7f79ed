#include "flow/opening_picture.h"

#include <string>
#include <string_view>

#include "screen/console.h"

namespace kez {

// The two words across the middle of the diamond.
constexpr std::string_view firstBannerWord = "CARD";
constexpr std::string_view secondBannerWord = "CHAMPION";

constexpr int pictureTopRow = 7;
constexpr int pictureColumn = 23;
constexpr int pictureWidth = 33;
constexpr int dotCode = 249;

// A word with one blank between its letters.
static std::string spacedOut(std::string_view word) {
  std::string text;
  for (char letter : word) {
    if (!text.empty()) text += ' ';
    text += letter;
  }
  return text;
}

// A line of the diamond: dots centred on blanks.
static std::string dotLine(int dots) {
  int side = (pictureWidth - dots) / 2;
  return repeatChar(' ', side) + repeatChar(dotCode, dots) + repeatChar(' ', side);
}

// A line with a word between two runs of dots, set in from the edges.
static std::string bannerLine(int dots, std::string_view word) {
  return repeatChar(' ', 6) + repeatChar(dotCode, dots) + " " + spacedOut(word) + " " +
         repeatChar(dotCode, dots) + repeatChar(' ', 6);
}

void showOpeningPicture(GameState& g) {
  setNormalColor(g);
  clearScreen(g);
  // clang-format off
  const std::string lines[] = {
      dotLine(1),
      dotLine(5),
      dotLine(9),
      dotLine(13),
      dotLine(17),
      bannerLine(6, firstBannerWord),
      dotLine(25),
      bannerLine(2, secondBannerWord),
      dotLine(17),
      dotLine(13),
      dotLine(9),
      dotLine(5),
      dotLine(1),
  };
  // clang-format on
  int row = pictureTopRow;
  for (const std::string& line : lines) writeAt(g, row++, pictureColumn, line);
}

}  // namespace kez
