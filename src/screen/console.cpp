#include "screen/console.h"

#include <algorithm>

#include "platform/platform.h"

namespace kez {

int attributeOf(int foreground, int background) {
  int attribute = ((background % 8) << 4) | (foreground % 16);
  if (foreground >= 16) attribute |= 128;
  return attribute;
}

static bool onScreen(int row, int column) {
  return row >= 1 && row <= screenRows && column >= 1 && column <= screenColumns;
}

void moveTo(GameState& g, int row, int column) {
  g.console.row = row;
  g.console.column = column;
}

void setColor(GameState& g, int foreground, int background) {
  g.console.foreground = foreground;
  g.console.background = background;
}

void setNormalColor(GameState& g) { setColor(g, normalForeground, normalBackground); }

// Where a run of length cells written from the current position lands: the
// first of its cells on the screen, how many come before it off the screen
// and how many are on it.
struct RunPlace {
  std::uint8_t* cell = nullptr;
  int skipped = 0;
  int shown = 0;
};

// Places a run of length cells at the current position and moves past it,
// but no further than one column beyond the right edge; the cells that fall
// outside the screen are counted.
static RunPlace placeRun(Console& c, int length) {
  RunPlace place;
  int first = std::max(c.column, 1);
  int last = std::min(c.column + length - 1, screenColumns);
  if (c.row >= 1 && c.row <= screenRows && first <= last) {
    place = {c.cells.data() + cellIndex(c.row, first), first - c.column, last - first + 1};
    c.changedRows |= rowBit(c.row);
  }
  c.clippedWrites += length - place.shown;
  c.changed = true;
  if (c.column <= screenColumns) c.column = std::min(c.column + length, screenColumns + 1);
  return place;
}

// Puts the text into the cells from the given one on, each character with
// the attribute.
static void copyCells(std::uint8_t* cell, std::string_view text, std::uint8_t attribute) {
  for (char character : text) {
    *cell++ = static_cast<std::uint8_t>(character);
    *cell++ = attribute;
  }
}

// Puts count copies of the character code into the cells from the given one
// on, each with the attribute.
static void fillCells(std::uint8_t* cell, int code, int count, std::uint8_t attribute) {
  for (int i = 0; i < count; ++i) {
    *cell++ = static_cast<std::uint8_t>(code);
    *cell++ = attribute;
  }
}

static std::uint8_t currentAttribute(const Console& c) {
  return static_cast<std::uint8_t>(attributeOf(c.foreground, c.background));
}

void clearScreen(GameState& g) {
  Console& c = g.console;
  for (int row = 1; row <= screenRows - 1; ++row) {
    fillCells(c.cells.data() + cellIndex(row, 1), ' ', screenColumns, currentAttribute(c));
  }
  c.row = 1;
  c.column = 1;
  c.changed = true;
  c.changedRows |= rowSpan(1, screenRows - 1);
}

void write(GameState& g, std::string_view text) {
  if (text.empty()) return;
  std::uint8_t attribute = currentAttribute(g.console);
  RunPlace place = placeRun(g.console, static_cast<int>(text.size()));
  auto skipped = static_cast<std::size_t>(place.skipped);
  copyCells(place.cell, text.substr(skipped, static_cast<std::size_t>(place.shown)), attribute);
}

void writeRepeated(GameState& g, int code, int count) {
  if (count <= 0) return;
  std::uint8_t attribute = currentAttribute(g.console);
  RunPlace place = placeRun(g.console, count);
  fillCells(place.cell, code, place.shown, attribute);
}

void writeAt(GameState& g, int row, int column, std::string_view text) {
  moveTo(g, row, column);
  write(g, text);
}

void writeRepeatedAt(GameState& g, int row, int column, int code, int count) {
  moveTo(g, row, column);
  writeRepeated(g, code, count);
}

int cursorRow(const GameState& g) { return g.console.row; }
int cursorColumn(const GameState& g) { return g.console.column; }

int cellCharacter(const GameState& g, int row, int column) {
  if (!onScreen(row, column)) return 0;
  return g.console.cells[cellIndex(row, column)];
}

int cellAttribute(const GameState& g, int row, int column) {
  if (!onScreen(row, column)) return 0;
  return g.console.cells[cellIndex(row, column) + 1];
}

void saveScreen(GameState& g, ScreenSnapshot& snapshot) { snapshot = g.console.cells; }

void restoreScreen(GameState& g, const ScreenSnapshot& snapshot) {
  g.console.cells = snapshot;
  g.console.changed = true;
  g.console.changedRows = allRows;
}

void presentScreen(GameState& g) {
  if (g.platform == nullptr || !g.console.changed) return;
  g.platform->noteChangedRows(g.console.changedRows);
  g.platform->noteCursor(g.console.row, g.console.column);
  g.platform->present(g.console.cells);
  g.console.changed = false;
  g.console.changedRows = 0;
}

std::string readKey(GameState& g) {
  if (g.platform == nullptr) return {};
  presentScreen(g);
  return g.platform->readKey();
}

std::string readTypedKey(GameState& g) {
  if (g.platform == nullptr) return {};
  presentScreen(g);
  return g.platform->readTypedKey();
}

void pause(GameState& g, int seconds) {
  if (g.platform == nullptr) return;
  presentScreen(g);
  g.platform->pause(seconds);
}

void sleepMilliseconds(GameState& g, int milliseconds) {
  if (g.platform == nullptr) return;
  presentScreen(g);
  g.platform->sleepMilliseconds(milliseconds);
}

void beep(GameState& g) {
  if (g.platform != nullptr) g.platform->beep();
}

void noteGameEnded(GameState& g) {
  if (g.platform != nullptr) g.platform->gameEnded();
}

std::string_view blanks(const GameState& g, int count) {
  return std::string_view(g.blankLine).substr(0, static_cast<std::size_t>(std::max(count, 0)));
}

std::string repeatChar(int code, int n) {
  return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, static_cast<char>(code));
}

std::string cp437(int code) { return repeatChar(code, 1); }

}  // namespace kez
