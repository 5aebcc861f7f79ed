#include "screen/status.h"

#include <string_view>

#include "cards/model/card.h"
#include "screen/card_glyph.h"
#include "screen/console.h"
#include "screen/table_layout.h"

namespace kez {

// The discard pile: its top card face up and its count, or an empty place.
static void showDiscardPile(GameState& g) {
  if (g.discardCount < 1) {
    eraseCard(g, discardCard.row, discardCard.column);
  } else {
    decodeCard(g, g.discardPile[g.discardCount]);
    g.cardRow = discardCard.row;
    g.cardColumn = discardCard.column;
    drawCardFace(g);
  }
  setColor(g, palette::lightCyan, palette::blue);
  writeAt(g, discardCount.row, discardCount.column, formatCount(g.discardCount));
}

// The colour in force under "Current color is": the named colour of a wild
// card, otherwise the top card's own colour. A wild card on top with no
// colour named leaves the place as it is.
static void showColorInForce(GameState& g) {
  decodeCard(g, g.discardPile[g.discardCount]);
  int color = g.chosenColor != 0 ? g.chosenColor : g.decodedColor;
  int textColor = g.chosenColor != 0 ? colorTextAttribute(g.chosenColor) : g.decodedTextColor;
  if (color >= blue && color <= yellow) {
    std::string_view word = colorWord(color);
    setColor(g, textColor, palette::blue);
    writeAt(g, colorValue.row, colorValue.column, word);
    write(g, blanks(g, colorWidth - static_cast<int>(word.size())));
  }
  setNormalColor(g);
}

void drawStatus(GameState& g) {
  bool discardEmpty = g.discardCount < 1;
  bool stockEmpty = g.stockCount < 1;
  if (!discardEmpty || stockEmpty) {
    showDiscardPile(g);
    if (!discardEmpty) showColorInForce(g);
  }
  if (stockEmpty) {
    eraseCard(g, stockCard.row, stockCard.column);
    setColor(g, palette::lightCyan, palette::blue);
    writeAt(g, emptyStockCount.row, emptyStockCount.column, formatCount(g.stockCount));
    setNormalColor(g);
    return;
  }
  drawCardBack(g, stockCard.row, stockCard.column);
  setColor(g, palette::lightCyan, palette::blue);
  writeAt(g, stockCount.row, stockCount.column, formatCount(g.stockCount));
  writeAt(g, directionValue.row, directionValue.column,
          g.direction == rightDirection ? "Right" : " Left");
  setNormalColor(g);
}

}  // namespace kez
