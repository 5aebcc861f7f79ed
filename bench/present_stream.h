// A recorded stream of presents: what a headless game showed, present by
// present, kept as the cells each present changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cells.h"

namespace kez::bench {

struct CellChange {
  std::uint16_t index;  // of the cell's character byte in a ScreenSnapshot
  std::uint8_t character;
  std::uint8_t attribute;
};

struct PresentStream {
  std::vector<CellChange> changes;
  std::vector<std::size_t> ends;  // present k changed changes[ends[k - 1]] up to ends[k]
  long changedCells() const { return static_cast<long>(changes.size()); }
  long presents() const { return static_cast<long>(ends.size()); }
};

// The presents of one hand as a player sees it: from start-up (the options
// answered, a pause of 1 s) through the cut, the deal and the hand played
// out, up to the scoresheet after it. The first present counts every cell
// as changed.
PresentStream recordOneHand(std::uint64_t seed);

// Puts the changes of present k onto the cells.
void applyPresent(const PresentStream& stream, long k, ScreenSnapshot& cells);

}  // namespace kez::bench
