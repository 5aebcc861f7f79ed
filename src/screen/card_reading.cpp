/*
 * Recognises cards from the codes and attributes of screen cells, the reverse of drawing them.
 * readCardAt checks the corners, takes the colour from the frame, then compares the cells with the
 * lettering of the back and of each face. The width it is given, which visibleCardWidth can work
 * out, keeps it from reading the letters of an overlapping card. cardName puts the result into
 * words.
 */
#include "screen/card_reading.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "cards/model/card.h"
#include "screen/card_glyph.h"
#include "screen/cell_text.h"

namespace kez {

namespace {

// A face missing here can't be recognised. The order has no effect, since faceInView accepts only
// a sole match.
constexpr std::array<int, 15> everyFace = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, drawTwoFace, reverseFace, skipFace, wildFace, wildDrawFourFace};

bool onGlyphBackground(const ScreenSnapshot& cells, int row, int column) {
  // The attribute keeps three background bits, so glyphBackground is reduced mod 8 as attributeOf
  // does when writing.
  return (snapshotAttribute(cells, row, column) >> 4 & 7) == glyphBackground % 8;
}

// Whether the piece's characters in the columns in view are those of the
// cells; `shown` counts the characters compared.
bool pieceFits(const ScreenSnapshot& cells, int row, int column, int width,
               const LetteringPiece& piece, int& shown) {
  for (std::size_t i = 0; i < piece.text.size(); ++i) {
    int c = column + piece.columnOffset + static_cast<int>(i);
    // Columns from here on lie outside the view. A piece wholly outside it still fits, but adds
    // nothing to shown.
    if (c >= column + width) break;
    ++shown;
    if (snapshotCode(cells, row + piece.rowOffset, c) != static_cast<unsigned char>(piece.text[i]))
      return false;
  }
  return true;
}

// Whether the lettering shows in the columns in view, at least one of its
// characters among them.
bool letteringFits(const ScreenSnapshot& cells, int row, int column, int width,
                   const CardLettering& lettering) {
  int shown = 0;
  for (int i = 0; i < lettering.count; ++i) {
    if (!pieceFits(cells, row, column, width, lettering.pieces[static_cast<std::size_t>(i)], shown))
      return false;
  }
  // Without this test a face with all its letters hidden would fit any card. A Skip with two
  // columns in view compares nothing, as its letters start at offset 2.
  return shown > 0;
}

// The CardColor whose text colour the glyph's frame is drawn in.
int colorOfFrame(int attribute) {
  for (int color = blue; color <= yellow; ++color) {
    if (colorTextAttribute(color) == (attribute & 15)) return color;
  }
  return wild;
}

// The one face whose lettering fits, or -1 when none or several do.
int faceInView(const ScreenSnapshot& cells, int row, int column, int width) {
  int found = noFace;
  for (int face : everyFace) {
    if (!letteringFits(cells, row, column, width, faceLettering(face))) continue;
    if (found != noFace) return noFace;
    found = face;
  }
  return found;
}

std::string faceWords(int face) {
  switch (face) {
    case drawTwoFace:
      return "Draw Two";
    case reverseFace:
      return "Reverse";
    case skipFace:
      return "Skip";
    case wildFace:
      return "Wild";
    case wildDrawFourFace:
      return "Wild Draw Four";
    default:
      // Right only for 0 to 9; cardName handles noFace before calling this.
      return std::string(1, static_cast<char>('0' + face));
  }
}

std::string lowerCase(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace

bool cardCornerAt(const ScreenSnapshot& cells, int row, int column) {
  // A place off the screen reads as code 0, so a card cut off by the bottom edge isn't seen.
  return snapshotCode(cells, row, column) == glyphTopLeftCode &&
         snapshotCode(cells, row + cardHeight - 1, column) == glyphBottomLeftCode &&
         onGlyphBackground(cells, row, column) &&
         onGlyphBackground(cells, row + cardHeight - 1, column);
}

int visibleCardWidth(const ScreenSnapshot& cells, int row, int column) {
  for (int width = 1; width < cardWidth; ++width) {
    // The nearest corner to the right ends the view: one at column + 3 gives width 3.
    if (cardCornerAt(cells, row, column + width)) return width;
  }
  return std::min(cardWidth, screenColumns - column + 1);
}

CardSight readCardAt(const ScreenSnapshot& cells, int row, int column, int width) {
  CardSight card;
  if (!cardCornerAt(cells, row, column)) return card;
  card.seen = true;
  card.color = colorOfFrame(snapshotAttribute(cells, row, column));
  CardLettering back{{backLettering}, 1};
  // Backs and wild cards both have a black frame, so the lettering decides, before any face is
  // tried. The back's text starts at offset 3, so at least four columns must be in view.
  if (card.color == wild && letteringFits(cells, row, column, width, back)) {
    card.faceDown = true;
    card.color = 0;
    return card;
  }
  card.face = faceInView(cells, row, column, width);
  return card;
}

std::string cardName(const CardSight& card) {
  if (!card.seen) return {};
  if (card.faceDown) return "face-down card";
  std::string color = card.color == wild ? "wild" : lowerCase(colorWord(card.color));
  if (card.face == noFace) return color + " card";
  // A wild is named by its face alone, "Wild" and not "wild Wild".
  if (card.color == wild) return faceWords(card.face);
  return color + " " + faceWords(card.face);
}

}  // namespace kez
