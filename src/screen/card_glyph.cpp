#include "screen/card_glyph.h"

#include <array>
#include <charconv>
#include <string_view>

#include "screen/console.h"

namespace kez {

// One line of the glyph: its left and right characters with seven of the
// inner one between them, as CP437 codes.
struct GlyphLine {
  std::array<char, cardWidth> text{};

  constexpr GlyphLine(int left, int inner, int right) {
    text.fill(static_cast<char>(inner));
    text.front() = static_cast<char>(left);
    text.back() = static_cast<char>(right);
  }
  constexpr std::string_view view() const { return {text.data(), text.size()}; }
};

constexpr GlyphLine glyphTop{218, 196, 191};     // ┌───────┐
constexpr GlyphLine glyphMiddle{179, 219, 179};  // │███████│
constexpr GlyphLine glyphBottom{192, 196, 217};  // └───────┘

// The five lines of the glyph: a single-line box filled with full blocks.
static void drawGlyph(GameState& g, int row, int column) {
  writeAt(g, row, column, glyphTop.view());
  for (int r = row + 1; r <= row + 3; ++r) writeAt(g, r, column, glyphMiddle.view());
  writeAt(g, row + 4, column, glyphBottom.view());
}

static void drawLettering(GameState& g, int r, int c, int face) {
  if (face >= 0 && face <= 9) {
    const char digitText[] = {static_cast<char>('0' + face)};
    std::string_view digit(digitText, 1);
    writeAt(g, r + 1, c + 1, digit);
    writeAt(g, r + 2, c + 4, digit);
    writeAt(g, r + 3, c + 7, digit);
    return;
  }
  // clang-format off
  switch (face) {
    case drawTwoFace:      writeAt(g, r + 2, c + 1, "Draw  2"); break;
    case reverseFace:      writeAt(g, r + 2, c + 1, "Reverse"); break;
    case skipFace:         writeAt(g, r + 2, c + 2, "Skip");    break;
    case wildFace:         writeAt(g, r + 2, c + 2, "Wild");    break;
    case wildDrawFourFace: writeAt(g, r + 1, c + 2, "Wild");
                           writeAt(g, r + 2, c + 2, "Draw");
                           writeAt(g, r + 3, c + 3, "4");       break;
    default:               break;
  }
  // clang-format on
}

// The label the player types to choose the card: " 3" below ten cards, "03"
// from ten cards on, and the two digits from position 10.
static std::string handPositionLabel(int position, int count) {
  if (position >= 10) return formatCount(position);
  return {count < 10 ? ' ' : '0', static_cast<char>('0' + position % 10)};
}

void drawCardFace(GameState& g) {
  int r = g.cardRow;
  int c = g.cardColumn;
  setColor(g, g.decodedTextColor, palette::white);
  drawGlyph(g, r, c);
  setColor(g, palette::white, g.decodedTextColor);
  drawLettering(g, r, c, g.decodedFace);
  if (g.handLabel != no) {
    setColor(g, palette::lightMagenta, palette::blue);
    writeAt(g, r - 1, c + 1, handPositionLabel(g.handPosition, g.handCount1));
    setColor(g, palette::lightCyan, palette::blue);
    writeAt(g, 16, 79, formatCount(g.handCount1));
  }
  setNormalColor(g);
}

void drawCardBack(GameState& g, int row, int column) {
  setColor(g, palette::black, palette::white);
  drawGlyph(g, row, column);
  setColor(g, palette::red, palette::white);
  writeAt(g, row + 2, column + 3, "Kez");
  setNormalColor(g);
}

void eraseCard(GameState& g, int row, int column) {
  setColor(g, palette::blue, palette::blue);
  for (int r = row; r < row + cardHeight; ++r) writeAt(g, r, column, blanks(g, cardWidth));
  setNormalColor(g);
}

std::string formatCount(int n) {
  std::array<char, 16> text{' '};
  char* end = std::to_chars(text.data() + 1, text.data() + text.size(), n).ptr;
  return std::string(end - 2, end);
}

}  // namespace kez
