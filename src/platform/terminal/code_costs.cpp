/*
 * Fills in the terminal's codes and prices them in bytes, keeping the results in the writer so
 * that later calls can reuse them. An empty string stands for a code the terminal lacks and costs
 * unreachable; in the caches of filledCode and colourOf it also marks a slot not yet filled.
 */
#include "platform/terminal/code_costs.h"

#include <algorithm>

namespace kez {

const std::string& filledCode(std::vector<std::string>& cache, const std::string& code,
                              int parameter) {
  if (code.empty()) return code;
  if (parameter < 0 || parameter >= filledLimit) {
    // Parameters outside the kept range share slot 256, so the text returned lasts only until the
    // next such call on this cache.
    if (cache.size() <= filledLimit) cache.resize(filledLimit + 1);
    cache[filledLimit] = withParameters(code, parameter);
    return cache[filledLimit];
  }
  auto index = static_cast<std::size_t>(parameter);
  // Growing the vector can move its strings, so a reference handed out earlier from this cache
  // must not be held across calls.
  if (cache.size() <= index) cache.resize(index + 1);
  if (cache[index].empty()) cache[index] = withParameters(code, parameter);
  return cache[index];
}

int costOf(const std::string& code) {
  return code.empty() ? unreachable : static_cast<int>(code.size());
}

const std::string& cursorMoveCode(TerminalWriter& w, int row, int column) {
  if (w.codes.move.empty()) return w.codes.move;
  if (w.filled.moves.empty()) w.filled.moves.resize(filledLimit);
  // Cells whose keys differ by a multiple of 256 share a slot: with 80 columns, (0, 0) and (3, 16)
  // do. The key kept beside the code tells whose it is.
  long key = static_cast<long>(row) * w.columns + column;
  FilledMove& kept = w.filled.moves[static_cast<std::size_t>(key % filledLimit)];
  if (kept.key != key) {
    kept.code = moveCode(w.codes, row, column);
    kept.key = key;
  }
  return kept.code;
}

int moveCost(TerminalWriter& w, int row, int column) {
  int r = row - w.areaRow;
  int c = column - w.areaColumn;
  if (r < 0 || r >= w.areaRows || c < 0 || c >= w.areaColumns)
    return costOf(cursorMoveCode(w, row, column));
  auto cells = static_cast<std::size_t>(w.areaRows * w.areaColumns);
  if (w.filled.moveCosts.size() != cells) w.filled.moveCosts.assign(cells, 0);
  std::uint8_t& kept = w.filled.moveCosts[static_cast<std::size_t>(r * w.areaColumns + c)];
  // 0 means not worked out yet, as no code costs 0; 255 stands for unreachable and for costs of
  // 255 or more, so that one byte is enough.
  if (kept == 0)
    kept = static_cast<std::uint8_t>(std::min(costOf(cursorMoveCode(w, row, column)), 255));
  return kept == 255 ? unreachable : kept;
}

SgrCode sgrCodeOf(const std::string& code) {
  SgrCode sgr;
  sgr.code = code;
  std::size_t start = code.find("\x1b[");
  if (start == std::string::npos) return sgr;
  std::size_t end = start + 2;
  while (end < code.size() && ((code[end] >= '0' && code[end] <= '9') || code[end] == ';')) ++end;
  if (end >= code.size() || code[end] != 'm') return sgr;
  sgr.before = code.substr(0, start);
  sgr.numbers = code.substr(start + 2, end - start - 2);
  sgr.after = code.substr(end + 1);
  // A second ESC [ on either side means the code is more than one sequence; "\x1b[1;31m" passes,
  // with the numbers 1;31.
  sgr.sgr =
      sgr.before.find("\x1b[") == std::string::npos && sgr.after.find("\x1b[") == std::string::npos;
  return sgr;
}

const SgrCode& colourOf(TerminalWriter& w, bool foreground, int colour) {
  if (colour < 0 || colour >= w.codes.colours) return w.filled.noColour;
  std::vector<SgrCode>& cache = foreground ? w.filled.foreground : w.filled.background;
  auto index = static_cast<std::size_t>(colour);
  if (cache.size() <= index) cache.resize(index + 1);
  if (cache[index].code.empty()) cache[index] = sgrCodeOf(colourCode(w.codes, foreground, colour));
  return cache[index];
}

}  // namespace kez
