/*
 * Turns the rows of a cell snapshot into strings in two ways: converted to UTF-8 for display, or
 * copied as raw CP437 codes for searching. The row searches work on the raw copy, so they compare
 * byte for byte. Rows and columns count from 1.
 */
#include "driver/screen_rows.h"

#include "platform/core/cp437.h"
#include "screen/console.h"

namespace kez::driver {

std::string rowText(const ScreenSnapshot& cells, int row) {
  std::string text;
  text.reserve(screenColumns);
  for (int column = 1; column <= screenColumns; ++column) {
    appendCp437AsUtf8(text, cells[cellIndex(row, column)]);
  }
  return text;
}

std::string rowText(const GameState& g, int row) { return rowText(g.console.cells, row); }

std::string cellsText(const GameState& g, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    appendCp437AsUtf8(text, cellCharacter(g, row, column));
  }
  return text;
}

std::string screenText(const GameState& g) {
  std::string text;
  for (int row = 1; row <= screenRows; ++row) text += rowText(g, row) + "\n";
  return text;
}

RowCodes rowCodes(const ScreenSnapshot& cells, int row) {
  RowCodes r;
  const std::uint8_t* cell = cells.data() + cellIndex(row, 1);
  for (char& code : r.codes) {
    code = static_cast<char>(*cell);
    // Character codes sit two entries apart, so the step skips the entry between them; column 3 is
    // read 4 entries after column 1.
    cell += 2;
  }
  return r;
}

bool rowHolds(const ScreenSnapshot& cells, int row, std::string_view text) {
  // The view points into the temporary RowCodes, which lives only to the end of this statement, so
  // the search must stay inside it.
  return rowCodes(cells, row).view().find(text) != std::string_view::npos;
}

bool rowStartsWith(const ScreenSnapshot& cells, int row, std::string_view text) {
  return rowCodes(cells, row).view().starts_with(text);
}

int attributeAt(const GameState& g, int row, int column) { return cellAttribute(g, row, column); }
int characterAt(const GameState& g, int row, int column) { return cellCharacter(g, row, column); }

}  // namespace kez::driver
