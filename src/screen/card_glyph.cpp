#include "screen/card_glyph.h"

#include <array>
#include <charconv>
#include <string_view>

#include "screen/console.h"
#include "screen/table_layout.h"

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

constexpr GlyphLine glyphTop{glyphTopLeftCode, 196, 191};        // ┌───────┐
constexpr GlyphLine glyphMiddle{179, 219, 179};                  // │███████│
constexpr GlyphLine glyphBottom{glyphBottomLeftCode, 196, 217};  // └───────┘

// The five lines of the glyph: a single-line box filled with full blocks.
static void drawGlyph(GameState& g, int row, int column) {
  writeAt(g, row, column, glyphTop.view());
  for (int r = row + 1; r <= row + 3; ++r) writeAt(g, r, column, glyphMiddle.view());
  writeAt(g, row + 4, column, glyphBottom.view());
}

CardLettering faceLettering(int face) {
  constexpr std::string_view digits = "0123456789";
  if (face >= 0 && face <= 9) {
    std::string_view digit = digits.substr(static_cast<std::size_t>(face), 1);
    return {{{{1, 1, digit}, {2, 4, digit}, {3, 7, digit}}}, 3};
  }
  // clang-format off
  switch (face) {
    case drawTwoFace:      return {{{{2, 1, "Draw  2"}}}, 1};
    case reverseFace:      return {{{{2, 1, "Reverse"}}}, 1};
    case skipFace:         return {{{{2, 2, "Skip"}}}, 1};
    case wildFace:         return {{{{2, 2, "Wild"}}}, 1};
    case wildDrawFourFace: return {{{{1, 2, "Wild"}, {2, 2, "Draw"}, {3, 3, "4"}}}, 3};
    default:               return {};
  }
  // clang-format on
}

static void drawLettering(GameState& g, int r, int c, int face) {
  CardLettering lettering = faceLettering(face);
  for (int i = 0; i < lettering.count; ++i) {
    const LetteringPiece& piece = lettering.pieces[static_cast<std::size_t>(i)];
    writeAt(g, r + piece.rowOffset, c + piece.columnOffset, piece.text);
  }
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
  setColor(g, g.decodedTextColor, glyphBackground);
  drawGlyph(g, r, c);
  setColor(g, palette::white, g.decodedTextColor);
  drawLettering(g, r, c, g.decodedFace);
  if (g.handLabel != no) {
    setColor(g, palette::lightMagenta, palette::blue);
    writeAt(g, r - humanLabelRise, c + humanLabelInset,
            handPositionLabel(g.handPosition, g.handCount1));
    setColor(g, palette::lightCyan, palette::blue);
    writeAt(g, humanCount.row, humanCount.column, formatCount(g.handCount1));
  }
  setNormalColor(g);
}

void drawCardBack(GameState& g, int row, int column) {
  setColor(g, palette::black, glyphBackground);
  drawGlyph(g, row, column);
  setColor(g, palette::red, glyphBackground);
  writeAt(g, row + backLettering.rowOffset, column + backLettering.columnOffset,
          backLettering.text);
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
