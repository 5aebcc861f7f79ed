#include "platform/terminal/terminal_writer.h"

namespace kez {

namespace {

// The look without the attributes the terminal cannot show with colours.
TerminalLook showable(const TerminalWriter& w, TerminalLook look) {
  if (look.foreground < 0 && look.background < 0) return look;
  if ((w.codes.noColourWith & noColourBold) != 0) look.bold = false;
  if ((w.codes.noColourWith & noColourBlink) != 0) look.blink = false;
  if ((w.codes.noColourWith & noColourReverse) != 0) look.reverse = false;
  return look;
}

// Every attribute and colour back to the terminal's own. Line drawing is
// left first: sgr0 turns it off on some terminals and not on others.
void setNormalLook(TerminalWriter& w) {
  if (!w.lookKnown || w.look.lineDrawing) w.bytes += w.codes.lineDrawingOff;
  w.bytes += w.codes.normal;
  w.look = TerminalLook{};
  w.lookKnown = true;
}

// An attribute that is on and should be off can only be turned off with
// all the others.
bool mustStartFromNormal(const TerminalWriter& w, const TerminalLook& to) {
  const TerminalLook& from = w.look;
  return !w.lookKnown || (from.bold && !to.bold) || (from.blink && !to.blink) ||
         (from.reverse && !to.reverse) || (from.foreground >= 0 && to.foreground < 0) ||
         (from.background >= 0 && to.background < 0);
}

// The colour code for a terminal colour, "" for one it has none for.
std::string_view colourCode(const std::vector<std::string>& codes, int colour) {
  if (colour < 0 || colour >= static_cast<int>(codes.size())) return {};
  return codes[static_cast<std::size_t>(colour)];
}

void setLook(TerminalWriter& w, const TerminalLook& wanted) {
  TerminalLook to = showable(w, wanted);
  if (w.lookKnown && w.look == to) return;
  if (mustStartFromNormal(w, to)) setNormalLook(w);
  TerminalLook& now = w.look;
  if (to.bold && !now.bold) w.bytes += w.codes.bold;
  if (to.blink && !now.blink) w.bytes += w.codes.blink;
  if (to.reverse && !now.reverse) w.bytes += w.codes.reverse;
  if (to.foreground != now.foreground) w.bytes += colourCode(w.codes.foreground, to.foreground);
  if (to.background != now.background) w.bytes += colourCode(w.codes.background, to.background);
  if (to.lineDrawing && !now.lineDrawing) w.bytes += w.codes.lineDrawingOn;
  if (!to.lineDrawing && now.lineDrawing) w.bytes += w.codes.lineDrawingOff;
  now = to;
}

// The shortest way there that the codes offer: none, one column back, or
// the cursor move.
void moveCursor(TerminalWriter& w, int row, int column) {
  if (w.row == row && w.column == column) return;
  if (w.row == row && w.column == column + 1 && !w.codes.backspace.empty()) {
    w.bytes += w.codes.backspace;
  } else {
    w.bytes += moveCode(w.codes, row, column);
  }
  w.row = row;
  w.column = column;
}

// After a character the cursor is one column on; past the last column it
// is where the terminal's margin put it, which is not known.
void advanceCursor(TerminalWriter& w) {
  ++w.column;
  if (w.column >= w.columns) w.row = w.column = -1;
}

}  // namespace

void forgetTerminalState(TerminalWriter& w) {
  w.lookKnown = false;
  w.row = w.column = -1;
}

void clearTerminal(TerminalWriter& w) {
  setNormalLook(w);
  w.bytes += w.codes.clear;
  w.row = w.column = -1;
}

void writeCell(TerminalWriter& w, int row, int column, const TerminalLook& look,
               std::string_view character) {
  bool lastCell = row == w.rows - 1 && column == w.columns - 1;
  bool marginSwitch = lastCell && w.codes.autoMargins && !w.codes.marginsOff.empty() &&
                      !w.codes.marginsOn.empty();
  if (lastCell && w.codes.autoMargins && !marginSwitch && !w.codes.lazyWrap) return;
  moveCursor(w, row, column);
  setLook(w, look);
  if (marginSwitch) w.bytes += w.codes.marginsOff;
  w.bytes += character;
  if (marginSwitch) w.bytes += w.codes.marginsOn;
  advanceCursor(w);
}

void writeText(TerminalWriter& w, int row, int column, std::string_view text) {
  for (char c : text) {
    if (column >= w.columns) return;
    writeCell(w, row, column++, TerminalLook{}, std::string_view(&c, 1));
  }
}

}  // namespace kez
