#include "screen/table_reading.h"

#include <algorithm>
#include <string_view>

#include "screen/card_glyph.h"
#include "screen/cell_text.h"
#include "screen/table_layout.h"

namespace kez {

namespace {

constexpr int frameTopLeftCode = 201;
constexpr int frameTopRightCode = 187;

bool isDigit(int code) { return code >= '0' && code <= '9'; }

// A two-character count as formatCount writes it, or a position label: a
// blank or a digit, then a digit; -1 for anything else.
int twoDigitsAt(const ScreenSnapshot& cells, CellPlace place) {
  int tens = snapshotCode(cells, place.row, place.column);
  int ones = snapshotCode(cells, place.row, place.column + 1);
  if (!isDigit(ones) || (tens != ' ' && !isDigit(tens))) return -1;
  return (tens == ' ' ? 0 : (tens - '0') * 10) + ones - '0';
}

// A label and the value below or beside it, as one text; none while no
// value shows.
std::string labelled(const ScreenSnapshot& cells, CellPlace label, std::string_view words,
                     CellPlace value, int width) {
  std::string said =
      wordsAt(cells, label.row, label.column, label.column + static_cast<int>(words.size()) - 1);
  std::string shown = wordsAt(cells, value.row, value.column, value.column + width - 1);
  if (shown.empty()) return {};
  return said.empty() ? shown : said + " " + shown;
}

// Whether the cells at the spinner's place show one of its looks.
bool spinnerShown(const ScreenSnapshot& cells) {
  for (std::string_view look : spinnerLooks) {
    bool same = true;
    for (std::size_t i = 0; i < look.size() && same; ++i) {
      same = snapshotCode(cells, spinnerPlace.row, spinnerPlace.column + static_cast<int>(i)) ==
             static_cast<unsigned char>(look[i]);
    }
    if (same) return true;
  }
  return false;
}

// A message row as it reads, the spinner blanked where it stands.
std::string messageRowText(const ScreenSnapshot& cells, int row, bool hideSpinner) {
  std::string text;
  for (int column = messageColumn; column <= messageLastColumn; ++column) {
    bool spinner = hideSpinner && row == spinnerPlace.row && column >= spinnerPlace.column &&
                   column < spinnerPlace.column + spinnerWidth;
    text += spinner ? ' ' : readableCharacter(snapshotCode(cells, row, column));
  }
  return text;
}

std::vector<HandCardSight> readHand(const ScreenSnapshot& cells) {
  std::vector<HandCardSight> hand;
  for (int k = 1; k <= humanHandLimit; ++k) {
    int column = humanCardColumn(k);
    if (!cardCornerAt(cells, humanHandRow, column)) continue;
    HandCardSight sight;
    sight.card =
        readCardAt(cells, humanHandRow, column, visibleCardWidth(cells, humanHandRow, column));
    sight.number = std::max(twoDigitsAt(cells, {humanLabelRow, column + humanLabelInset}), 0);
    hand.push_back(sight);
  }
  return hand;
}

ComputerSight readComputer(const ScreenSnapshot& cells, int player) {
  ComputerArea area = computerArea(player);
  ComputerSight sight;
  sight.count = twoDigitsAt(cells, area.count);
  sight.card = readCardAt(cells, area.card.row, area.card.column, cardWidth);
  sight.playing = snapshotCode(cells, area.marker.row, area.marker.column) == turnMarkerCode;
  return sight;
}

std::string cardsCounted(int count) {
  return std::to_string(count) + (count == 1 ? " card" : " cards");
}

std::string handLine(const TableReading& table) {
  if (table.hand.empty()) return "Your hand: no cards.";
  std::string line = "Your hand";
  if (table.handCount >= 0) line += ", " + cardsCounted(table.handCount);
  line += ": ";
  for (std::size_t i = 0; i < table.hand.size(); ++i) {
    const HandCardSight& sight = table.hand[i];
    if (i > 0) line += ", ";
    if (sight.number > 0) line += std::to_string(sight.number) + ": ";
    line += cardName(sight.card);
  }
  return line + ".";
}

// A pile: its top card (a face-down one left unsaid) and its count.
std::string pileLine(std::string_view name, const CardSight& top, int count) {
  std::string line = std::string(name) + ":";
  if (top.seen && !top.faceDown) line += " " + cardName(top) + ",";
  if (count >= 0) line += " " + cardsCounted(count);
  return line + ".";
}

std::string withSentence(std::string line, const std::string& sentence) {
  if (sentence.empty()) return line;
  return line + " " + sentence + ".";
}

std::string computersLine(const TableReading& table) {
  std::string line;
  for (int player = firstComputerPlayer; player <= lastComputerPlayer; ++player) {
    const ComputerSight& sight = table.computers[static_cast<std::size_t>(player)];
    if (!line.empty()) line += " ";
    line += "Player " + std::to_string(player) + ":";
    if (sight.card.seen && !sight.card.faceDown) line += " " + cardName(sight.card) + ",";
    line += sight.count >= 0 ? " " + cardsCounted(sight.count) + "." : " no count.";
  }
  return line;
}

std::string turnLine(const TableReading& table) {
  if (table.playing == 0) return "Your turn.";
  return "Player " + std::to_string(table.playing) + "'s turn.";
}

}  // namespace

bool tableShown(const ScreenSnapshot& cells) {
  return snapshotCode(cells, messageFrameRow, 1) == frameTopLeftCode &&
         snapshotCode(cells, messageFrameRow, screenColumns) == frameTopRightCode &&
         snapshotCode(cells, 1, 1) == glyphTopLeftCode;
}

std::vector<SaidLine> messageLines(const ScreenSnapshot& cells) {
  bool hideSpinner = spinnerShown(cells);
  CardSight card = readCardAt(cells, messageCardPlace.row, messageCardPlace.column, cardWidth);
  int cardRow = messageCardPlace.row + cardHeight / 2;
  std::vector<SaidLine> lines;
  for (int row = messageFirstRow; row <= messageLastRow; ++row) {
    std::string text = messageRowText(cells, row, hideSpinner);
    if (row == cardRow && card.seen) text += " " + cardName(card);
    text = sayable(text);
    if (!text.empty()) lines.push_back({row, text});
  }
  return lines;
}

TableReading readTable(const ScreenSnapshot& cells) {
  TableReading table;
  table.messages = messageLines(cells);
  table.hand = readHand(cells);
  table.handCount = twoDigitsAt(cells, humanCount);
  table.discard = readCardAt(cells, discardCard.row, discardCard.column, cardWidth);
  table.discardCount = twoDigitsAt(cells, discardCount);
  table.stock = readCardAt(cells, stockCard.row, stockCard.column, cardWidth);
  table.stockCount = twoDigitsAt(cells, table.stock.seen ? stockCount : emptyStockCount);
  table.direction = labelled(cells, directionLabel, directionWords, directionValue, directionWidth);
  table.colorInForce = labelled(cells, colorLabel, colorWords, colorValue, colorWidth);
  for (int player = firstComputerPlayer; player <= lastComputerPlayer; ++player) {
    ComputerSight sight = readComputer(cells, player);
    if (sight.playing) table.playing = player;
    table.computers[static_cast<std::size_t>(player)] = sight;
  }
  return table;
}

std::vector<std::string> tableLines(const TableReading& table) {
  std::vector<std::string> lines;
  for (const SaidLine& message : table.messages) lines.push_back(message.text);
  lines.push_back(handLine(table));
  lines.push_back(
      withSentence(pileLine(discardWord, table.discard, table.discardCount), table.colorInForce));
  lines.push_back(
      withSentence(pileLine(stockWord, table.stock, table.stockCount), table.direction));
  lines.push_back(computersLine(table));
  lines.push_back(turnLine(table));
  return lines;
}

}  // namespace kez
