#include "screen/table.h"

#include "screen/console.h"
#include "screen/frame.h"
#include "screen/table_layout.h"

namespace kez {

// The letters of "Player" one per row, downwards from (row, column).
static void writeVerticalLabel(GameState& g, int row, int column) {
  const char* word = "Player";
  for (int i = 0; word[i] != '\0'; ++i) writeAt(g, row + i, column, std::string(1, word[i]));
}

// The two-button box at the top left: help and scores.
static void drawButtonBox(GameState& g, int foreground, int background) {
  writeAt(g, 1, 1,
          cp437(218) + repeatChar(196, 11) + cp437(194) + repeatChar(196, 11) + cp437(191));
  writeAt(g, 2, 1,
          cp437(179) + repeatChar(' ', 11) + cp437(179) + repeatChar(' ', 11) + cp437(179));
  writeAt(g, 3, 1,
          cp437(192) + repeatChar(196, 11) + cp437(193) + repeatChar(196, 11) + cp437(217));
  setColor(g, background, foreground);
  writeAt(g, 2, 2, "  F1-Help  ");
  writeAt(g, 2, 14, " F2-Scores ");
  setColor(g, foreground, background);
}

void drawTable(GameState& g, int foreground, int background) {
  setColor(g, background, background);
  clearScreen(g);
  setColor(g, foreground, background);
  drawMessageFrame(g, foreground, background);
  writeVerticalLabel(g, 5, 1);
  writeVerticalLabel(g, 5, 80);
  writeVerticalLabel(g, 1, 35);
  writeAt(g, 12, 1, "2");
  writeAt(g, 12, 80, "4");
  writeAt(g, 4, 45, "3");
  setColor(g, foreground, background);
  writeAt(g, stockLabel.row, stockLabel.column, stockWord);
  writeAt(g, discardLabel.row, discardLabel.column, discardWord);
  writeAt(g, directionLabel.row, directionLabel.column, directionWords);
  writeAt(g, colorLabel.row, colorLabel.column, colorWords);
  drawButtonBox(g, foreground, background);
}

void drawMessageFrame(GameState& g, int foreground, int background) {
  setColor(g, foreground, background);
  for (int row = messageFrameRow; row <= screenRows; ++row) writeAt(g, row, 1, g.blankLine);
  drawDoubleFrame(g, messageFrameRow, screenRows);
}

void clearMessageArea(GameState& g) {
  setColor(g, palette::blue, palette::blue);
  for (int row = messageFirstRow; row <= messageLastRow; ++row) writeAt(g, row, 2, blanks(g, 78));
  setNormalColor(g);
}

void clearMessageRow(GameState& g, int row) {
  setColor(g, palette::blue, palette::blue);
  writeAt(g, row, messageColumn, blanks(g, messageLastColumn - messageColumn + 1));
  setNormalColor(g);
}

}  // namespace kez
