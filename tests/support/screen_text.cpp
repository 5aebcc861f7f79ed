#include "support/screen_text.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "platform/core/cp437.h"
#include "screen/console.h"

namespace kez::test {

static std::size_t indexOf(int row, int column) {
  return static_cast<std::size_t>(((row - 1) * screenColumns + (column - 1)) * 2);
}

::testing::AssertionResult attributesAre(const GameState& g, int row, int first, int last,
                                         int attribute) {
  for (int column = first; column <= last; ++column) {
    int actual = cellAttribute(g, row, column);
    if (actual != attribute) {
      return ::testing::AssertionFailure()
             << "cell (" << row << ", " << column << ") has attribute " << actual << ", expected "
             << attribute << "\nrow " << row << ": " << driver::rowText(g, row);
    }
  }
  return ::testing::AssertionSuccess();
}

static std::string screenDump(const ScreenSnapshot& cells) {
  std::string text;
  for (int row = 1; row <= screenRows; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", row);
    text += label + driver::rowText(cells, row) + "|\n";
  }
  return text;
}

::testing::AssertionResult sameScreen(const ScreenSnapshot& expected,
                                      const ScreenSnapshot& actual) {
  std::ostringstream diff;
  int differing = 0;
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      std::size_t i = indexOf(row, column);
      if (expected[i] == actual[i] && expected[i + 1] == actual[i + 1]) continue;
      if (++differing <= 40) {
        diff << "  (" << row << ", " << column << "): expected '" << cp437ToUtf8(expected[i])
             << "' attr " << int(expected[i + 1]) << ", got '" << cp437ToUtf8(actual[i])
             << "' attr " << int(actual[i + 1]) << "\n";
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " cells differ:\n"
                                       << diff.str() << "expected screen:\n"
                                       << screenDump(expected) << "actual screen:\n"
                                       << screenDump(actual);
}

// The CP437 code of a Unicode code point (a linear search of the table is
// plenty for building test screens).
static int cp437Of(char32_t u) {
  static const std::map<char32_t, int> codes = [] {
    std::map<char32_t, int> m;
    for (int code = 255; code >= 1; --code) m[cp437ToUnicode(code)] = code;
    m[U' '] = ' ';
    return m;
  }();
  auto it = codes.find(u);
  return it == codes.end() ? '?' : it->second;
}

static std::vector<char32_t> decodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t u = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < length && i + k < s.size(); ++k) u = (u << 6) | (s[i + k] & 0x3F);
    out.push_back(u);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

ScreenSnapshot screenFromText(const std::vector<std::string>& utf8Rows, int attribute) {
  ScreenSnapshot cells{};
  for (int row = 1; row <= screenRows; ++row) {
    std::vector<char32_t> text;
    if (static_cast<std::size_t>(row) <= utf8Rows.size()) text = decodeUtf8(utf8Rows[row - 1]);
    for (int column = 1; column <= screenColumns; ++column) {
      std::size_t i = indexOf(row, column);
      std::size_t k = static_cast<std::size_t>(column - 1);
      cells[i] = static_cast<std::uint8_t>(k < text.size() ? cp437Of(text[k]) : ' ');
      cells[i + 1] = static_cast<std::uint8_t>(attribute);
    }
  }
  return cells;
}

void paint(ScreenSnapshot& cells, int row, int first, int last, int attribute) {
  for (int column = first; column <= last; ++column) {
    cells[indexOf(row, column) + 1] = static_cast<std::uint8_t>(attribute);
  }
}

}  // namespace kez::test
