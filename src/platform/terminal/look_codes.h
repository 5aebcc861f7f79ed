// The codes that take the terminal from one look (colours and attributes)
// to another: as one SGR sequence where all of them are SGR sequences, and
// from the terminal's normal look only where an attribute or a colour must
// be turned off. A blank takes whatever look there is with its background.
#pragma once

#include "platform/terminal/terminal_writer.h"

namespace kez {

// The look without the attributes the terminal cannot show with colours.
TerminalLook showable(const TerminalCodes& codes, TerminalLook look);

// The look to set for writing a cell: its own, or for a blank the look
// there is with the background it needs.
TerminalLook lookFor(const TerminalWriter& w, const TerminalCell& cell);

// Sends the codes that set the look.
void setLook(TerminalWriter& w, const TerminalLook& to);

// Written in the look `pen`, the cell shows as it should.
bool penShows(const TerminalLook& pen, const TerminalCell& cell);

}  // namespace kez
