#include "screen/screen_reading.h"

#include <algorithm>
#include <array>

#include "screen/card_glyph.h"
#include "screen/cell_text.h"
#include "screen/help_screen.h"
#include "screen/scoresheet.h"

namespace kez {

namespace {

constexpr int doubleTopLeftCode = 201;
constexpr int doubleTeeDownCode = 209;
constexpr int sheetTopLeftCode = 218;
constexpr int sheetBottomLeftCode = 192;

bool helpShown(const ScreenSnapshot& cells) {
  return snapshotCode(cells, 1, 1) == doubleTopLeftCode &&
         snapshotCode(cells, 1, helpUprightColumn) == doubleTeeDownCode;
}

bool scoresheetShown(const ScreenSnapshot& cells) {
  return snapshotCode(cells, sheetTopRow, sheetLeftColumn) == sheetTopLeftCode &&
         snapshotCode(cells, sheetBottomRow, sheetLeftColumn) == sheetBottomLeftCode;
}

// Numbers the lines in the order they are said.
std::vector<SaidLine> inOrder(const std::vector<std::string>& texts) {
  std::vector<SaidLine> lines;
  for (const std::string& text : texts) {
    if (!text.empty()) lines.push_back({static_cast<int>(lines.size()) + 1, text});
  }
  return lines;
}

void addRows(std::vector<std::string>& lines, const ScreenSnapshot& cells, int first, int last) {
  for (int row = first; row <= last; ++row)
    lines.push_back(sayable(wordsAt(cells, row, 1, screenColumns)));
}

// The help page: the left box's lines, then the right box's, then the rest
// from the divider down.
std::vector<SaidLine> helpLines(const ScreenSnapshot& cells) {
  std::vector<std::string> lines;
  for (int row = 1; row < helpDividerRow; ++row)
    lines.push_back(wordsAt(cells, row, 1, helpUprightColumn - 1));
  for (int row = 1; row < helpDividerRow; ++row)
    lines.push_back(wordsAt(cells, row, helpUprightColumn + 1, screenColumns));
  addRows(lines, cells, helpDividerRow + 1, screenRows);
  return inOrder(lines);
}

// A player's row of the scoresheet, each number after its column's heading:
// "Player 2: Score Forward 120, Last Hand 35, Total Score 155."
std::string sheetRow(const std::vector<std::string>& headings,
                     const std::vector<std::string>& fields) {
  std::string line = fields.empty() ? std::string() : fields[0] + ":";
  for (std::size_t i = 1; i < fields.size(); ++i) {
    line += (i > 1 ? ", " : " ") + (i < headings.size() ? headings[i] + " " : "") + fields[i];
  }
  return line + ".";
}

// The scoresheet: the rows above the box, the box's title and target, each
// player's row with the headings of its numbers, then the rows below.
std::vector<SaidLine> scoresheetLines(const ScreenSnapshot& cells) {
  int last = sheetLeftColumn + sheetWidth - 1;
  std::vector<std::string> lines;
  addRows(lines, cells, 1, sheetTopRow - 1);
  for (int row = sheetTopRow + 1; row < sheetHeadingRow; ++row) {
    for (const std::string& field : fieldsAt(cells, row, sheetLeftColumn, last))
      lines.push_back(field);
  }
  std::vector<std::string> headings = fieldsAt(cells, sheetHeadingRow, sheetLeftColumn, last);
  std::vector<std::string> second = fieldsAt(cells, sheetHeadingRow + 1, sheetLeftColumn, last);
  for (std::size_t i = 0; i < headings.size() && i < second.size(); ++i)
    headings[i] = tidyBlanks(headings[i] + " " + second[i]);
  for (int row = sheetFirstPlayerRow; row < sheetBottomRow; row += 2) {
    std::vector<std::string> fields = fieldsAt(cells, row, sheetLeftColumn, last);
    if (!fields.empty()) lines.push_back(sheetRow(headings, fields));
  }
  addRows(lines, cells, sheetBottomRow + 1, screenRows);
  return inOrder(lines);
}

using CoveredCells = std::array<std::array<bool, screenColumns + 1>, screenRows + 1>;

// The names of the cards whose glyphs start on the row, left to right; their
// cells are marked as covered, so that their frames and lettering are not
// read as text.
std::string cardsStartingOn(const ScreenSnapshot& cells, int row, CoveredCells& covered) {
  std::string names;
  for (int column = 1; column <= screenColumns; ++column) {
    if (covered[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] ||
        !cardCornerAt(cells, row, column))
      continue;
    int width = visibleCardWidth(cells, row, column);
    for (int r = row; r < row + cardHeight && r <= screenRows; ++r) {
      for (int c = column; c < column + width; ++c)
        covered[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
    }
    if (!names.empty()) names += ", ";
    names += cardName(readCardAt(cells, row, column, width));
  }
  return names;
}

// Any other screen, row by row; a row of cards (the end of a hand) is said
// as the cards' names on the row where they start.
std::vector<SaidLine> textLines(const ScreenSnapshot& cells) {
  CoveredCells covered{};
  std::vector<SaidLine> lines;
  for (int row = 1; row <= screenRows; ++row) {
    std::string names = cardsStartingOn(cells, row, covered);
    std::string text;
    for (int column = 1; column <= screenColumns; ++column) {
      bool hidden = covered[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      text += hidden ? ' ' : readableCharacter(snapshotCode(cells, row, column));
    }
    text = sayable(text + " " + names);
    if (!text.empty()) lines.push_back({row, text});
  }
  return lines;
}

std::vector<std::string> textsOf(const std::vector<SaidLine>& lines) {
  std::vector<std::string> texts;
  for (const SaidLine& line : lines) texts.push_back(line.text);
  return texts;
}

// What a line says anew after the one that stood at its place before:
// nothing when it is the same or only lost its end (a card shown beside it
// taken away), only what follows when it kept the old line and went on (an
// answer typed after its question), otherwise all of it.
std::string newPart(const SaidLine* before, const std::string& now) {
  if (before == nullptr) return now;
  const std::string& old = before->text;
  if (old.starts_with(now)) return {};
  if (!now.starts_with(old)) return now;
  std::size_t start = now.find_first_not_of(": ", old.size());
  return start == std::string::npos ? std::string() : now.substr(start);
}

const SaidLine* lineAt(const std::vector<SaidLine>& lines, int key) {
  auto found = std::find_if(lines.begin(), lines.end(),
                            [key](const SaidLine& line) { return line.key == key; });
  return found == lines.end() ? nullptr : &*found;
}

}  // namespace

ScreenKind screenKindOf(const ScreenSnapshot& cells) {
  if (tableShown(cells)) return ScreenKind::table;
  if (helpShown(cells)) return ScreenKind::help;
  if (scoresheetShown(cells)) return ScreenKind::scoresheet;
  return ScreenKind::text;
}

ScreenReading readScreen(const ScreenSnapshot& cells) {
  ScreenReading reading;
  reading.kind = screenKindOf(cells);
  switch (reading.kind) {
    case ScreenKind::table: {
      TableReading table = readTable(cells);
      reading.said = table.messages;
      reading.whole = tableLines(table);
      return reading;
    }
    case ScreenKind::help:
      reading.said = helpLines(cells);
      break;
    case ScreenKind::scoresheet:
      reading.said = scoresheetLines(cells);
      break;
    case ScreenKind::text:
      reading.said = textLines(cells);
      break;
  }
  reading.whole = textsOf(reading.said);
  return reading;
}

std::vector<std::string> newlySaid(const ScreenReading& before, const ScreenReading& now) {
  std::vector<std::string> lines;
  bool sameScreen = before.kind == now.kind;
  for (const SaidLine& line : now.said) {
    std::string part = newPart(sameScreen ? lineAt(before.said, line.key) : nullptr, line.text);
    if (!part.empty()) lines.push_back(part);
  }
  return lines;
}

}  // namespace kez
