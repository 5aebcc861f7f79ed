// The terminal's mouse reports applied to the pointer. Pure, like the
// decoder they come from.
#pragma once

#include "platform/core/pointer_state.h"
#include "platform/terminal/input_decoder.h"

namespace kez {

// Takes in one mouse report. The screen's top left cell is at terminal
// cell (1 + rowOffset, 1 + columnOffset).
void applyMouseReport(PointerState& pointer, const MouseReport& report, int rowOffset,
                      int columnOffset);

}  // namespace kez
