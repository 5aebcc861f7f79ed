/*
 * Turns screen cells into plain text. Cells are fetched with a bounds check, codes that aren't
 * printable ASCII become blanks, and tidyBlanks then squeezes the blanks left by frames and
 * blocks. sayable works on text already read, while wordsAt and fieldsAt start from a snapshot.
 */
#include "screen/cell_text.h"

namespace kez {

constexpr int verticalLineCode = 179;

static bool onScreen(int row, int column) {
  return row >= 1 && row <= screenRows && column >= 1 && column <= screenColumns;
}

int snapshotCode(const ScreenSnapshot& cells, int row, int column) {
  return onScreen(row, column) ? cells[cellIndex(row, column)] : 0;
}

int snapshotAttribute(const ScreenSnapshot& cells, int row, int column) {
  // A cell is two bytes, its code first and its attribute next.
  return onScreen(row, column) ? cells[cellIndex(row, column) + 1] : 0;
}

char readableCharacter(int code) {
  return code > ' ' && code < 127 ? static_cast<char>(code) : ' ';
}

std::string tidyBlanks(std::string_view text) {
  std::string tidy;
  for (char c : text) {
    if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
    tidy += c;
  }
  if (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}

// The length of the arrow starting at text[at]: two dashes or more and a
// greater-than sign; 0 where none starts.
static std::size_t arrowAt(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && text[end] == '-') ++end;
  // A single dash is no arrow: "->" gives 0, "--->" gives 4.
  if (end - at < 2 || end >= text.size() || text[end] != '>') return 0;
  return end + 1 - at;
}

std::string sayable(std::string_view text) {
  std::string said;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t arrow = arrowAt(text, at);
    if (arrow == 0) {
      said += text[at++];
      continue;
    }
    while (!said.empty() && said.back() == ' ') said.pop_back();
    // "Card ---> 7" becomes "Card:  7" here, and the tidying below leaves "Card: 7".
    said += ": ";
    at += arrow;
  }
  said = tidyBlanks(said);
  // Only one underscore goes; tidying again removes the blank that stood before it.
  if (!said.empty() && said.back() == '_') said = tidyBlanks(said.substr(0, said.size() - 1));
  return said;
}

std::string wordsAt(const ScreenSnapshot& cells, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text += readableCharacter(snapshotCode(cells, row, column));
  }
  return tidyBlanks(text);
}

std::vector<std::string> fieldsAt(const ScreenSnapshot& cells, int row, int first, int last) {
  std::vector<int> lines;
  for (int column = first; column <= last; ++column) {
    if (snapshotCode(cells, row, column) == verticalLineCode) lines.push_back(column);
  }
  std::vector<std::string> fields;
  // Lines at columns 1, 10 and 20 give two fields, columns 2 to 9 and 11 to 19. Neighbouring lines
  // give an empty field, which keeps later fields at their index.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    fields.push_back(wordsAt(cells, row, lines[i] + 1, lines[i + 1] - 1));
  }
  return fields;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    // Empty lines at the start add no line end, since text is still empty.
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace kez
