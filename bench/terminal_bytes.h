// The bytes the terminal platform's screen output makes for a stream of
// presents, each present refreshed (no frame held back), with the setup
// ncurses writes to a file in place of a terminal.
#pragma once

#include <string>

#include "platform/terminal/refresh_orders.h"
#include "present_stream.h"

namespace kez::bench {

struct TerminalBytes {
  long bytes = 0;     // everything sent, the terminal's setup included
  std::string error;  // why nothing could be measured; "" when the figure stands
};

// Shows every present of the stream in an 80 x 25 terminal of the given type
// as the terminal platform shows its cells, the changed cells only or, with
// everyCell, the whole screen at each present; the cells in the order given.
TerminalBytes terminalBytes(const PresentStream& stream, const char* terminalType, bool everyCell,
                            CellOrder order = CellOrder::shorter);

// Reads the terminfo entry of the terminal type for what follows, as the
// terminal platform's set-up does; false when there is none.
bool useTerminalType(const char* terminalType);

// A screen output started as the terminal platform starts it, in an
// 80 x 25 terminal of the type used, and its first cells shown: the bytes
// that made them.
std::size_t startAndShow(const ScreenSnapshot& cells);

}  // namespace kez::bench
