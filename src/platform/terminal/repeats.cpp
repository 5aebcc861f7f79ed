#include "platform/terminal/repeats.h"

#include "platform/terminal/code_costs.h"

namespace kez {

bool repeatsAnyCharacter(const TerminalCodes& codes) {
  std::string twice = withParameters(codes.repeat, 'x', 2);
  return twice.size() > 1 && twice[0] == 'x' && twice.find('x', 1) == std::string::npos;
}

const std::string& repeatAfter(TerminalWriter& w, int count) {
  std::vector<std::string>& cache = w.filled.repeatAfter;
  if (!w.filled.canRepeat) return w.filled.none;
  std::size_t index = count < filledLimit ? static_cast<std::size_t>(count) : filledLimit;
  if (cache.size() <= index) cache.resize(index + 1);
  if (cache[index].empty() || index == filledLimit) {
    cache[index] = withParameters(w.codes.repeat, 'x', count).substr(1);
  }
  return cache[index];
}

int cellsRepeated(const TerminalWriter& w, const TerminalCell& cell, int column, int written) {
  // terminfo's rep takes a character of one byte, and some terminals
  // repeat none of more. Some emulators take a repeat that ends before
  // the last column for one that filled it, and wrap the next character:
  // such a run is repeated one short and its last cell written as it is.
  if (cell.size != 1) return 0;
  bool oneShort = column + written == w.columns - 1;
  return oneShort ? written - 1 : written;
}

}  // namespace kez
