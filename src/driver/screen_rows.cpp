#include "driver/screen_rows.h"

#include "screen/console.h"
#include "platform/cp437.h"

namespace kez::test {

static std::size_t indexOf(int row, int column) {
  return static_cast<std::size_t>(((row - 1) * screenColumns + (column - 1)) * 2);
}

std::string rowText(const ScreenSnapshot& cells, int row) {
  std::string text;
  for (int column = 1; column <= screenColumns; ++column) {
    text += cp437ToUtf8(cells[indexOf(row, column)]);
  }
  return text;
}

std::string rowText(const GameState& g, int row) { return rowText(g.console.cells, row); }

std::string cellsText(const GameState& g, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) text += cp437ToUtf8(cellCharacter(g, row, column));
  return text;
}

std::string screenText(const GameState& g) {
  std::string text;
  for (int row = 1; row <= screenRows; ++row) text += rowText(g, row) + "\n";
  return text;
}

int attributeAt(const GameState& g, int row, int column) { return cellAttribute(g, row, column); }
int characterAt(const GameState& g, int row, int column) { return cellCharacter(g, row, column); }

}  // namespace kez::test
