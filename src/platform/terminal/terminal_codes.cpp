/*
 * Fetches the terminal's capabilities by their terminfo names into one TerminalCodes, and later
 * builds cursor moves and colour codes from it. The reading must come after the terminal is set
 * up; moveCode and colourCode then work from the struct alone, filling in parameters at each call.
 * Which pair of colour strings was found is kept in pcColourOrder, and colourCode translates its
 * numbers by it.
 */
#include "platform/terminal/terminal_codes.h"

#include <algorithm>

#include "platform/terminal/terminfo.h"

namespace kez {

namespace {

// setf and setb number the first 16 colours as the PC does; the codes are
// asked for by the ANSI numbers.
int pcNumberOf(int ansi) { return (ansi & ~5) | ((ansi & 1) << 2) | ((ansi & 4) >> 2); }

// The colour strings, setaf and setab where the terminal has both, else
// setf and setb; no colours without a pair.
void readColourCodes(TerminalCodes& codes) {
  codes.setForeground = terminfoString("setaf");
  codes.setBackground = terminfoString("setab");
  // One missing string replaces both, so that foreground and background share one numbering.
  if (codes.setForeground.empty() || codes.setBackground.empty()) {
    codes.setForeground = terminfoString("setf");
    codes.setBackground = terminfoString("setb");
    codes.pcColourOrder = true;
  }
  // Leaves colours at 0, which makes colourCode return "" for every colour even if one string was
  // found.
  if (codes.setForeground.empty() || codes.setBackground.empty()) return;
  codes.colours = std::min(terminfoNumber("colors"), 256);
}

// acsc lists pairs: a VT100 line-drawing letter and the terminal's own.
void readLineDrawing(TerminalCodes& codes) {
  std::string pairs = terminfoString("acsc");
  // An odd last letter has no partner and is dropped: "qqx" sets q and ignores x.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    auto letter = static_cast<unsigned char>(pairs[i]);
    // The unsigned letter keeps bytes from 128 up from becoming negative indexes; they are
    // skipped, as the table ends at 127.
    if (letter < codes.lineDrawing.size()) codes.lineDrawing[letter] = pairs[i + 1];
  }
}

}  // namespace

TerminalCodes readTerminalCodes() {
  TerminalCodes codes;
  codes.move = terminfoString("cup");
  codes.home = terminfoString("home");
  codes.carriageReturn = terminfoString("cr");
  codes.up = terminfoString("cuu1");
  codes.down = terminfoString("cud1");
  codes.backspace = terminfoString("cub1");
  codes.right = terminfoString("cuf1");
  codes.upBy = terminfoString("cuu");
  codes.downBy = terminfoString("cud");
  codes.leftBy = terminfoString("cub");
  codes.rightBy = terminfoString("cuf");
  codes.toColumn = terminfoString("hpa");
  codes.toRow = terminfoString("vpa");
  codes.clear = terminfoString("clear");
  codes.eraseLine = terminfoString("el");
  codes.eraseCharacters = terminfoString("ech");
  codes.repeat = terminfoString("rep");
  codes.normal = terminfoString("sgr0");
  codes.bold = terminfoString("bold");
  codes.blink = terminfoString("blink");
  codes.reverse = terminfoString("rev");
  codes.lineDrawingOn = terminfoString("smacs");
  codes.lineDrawingOff = terminfoString("rmacs");
  codes.lineDrawingEnable = terminfoString("enacs");
  codes.marginsOff = terminfoString("rmam");
  codes.marginsOn = terminfoString("smam");
  if (!codes.lineDrawingOn.empty()) readLineDrawing(codes);
  readColourCodes(codes);
  codes.noColourWith = terminfoNumber("ncv");
  codes.autoMargins = terminfoFlag("am");
  codes.lazyWrap = terminfoFlag("xenl");
  codes.backColourErase = terminfoFlag("bce");
  return codes;
}

std::string moveCode(const TerminalCodes& codes, int row, int column) {
  return withParameters(codes.move, row, column);
}

std::string colourCode(const TerminalCodes& codes, bool foreground, int colour) {
  // Also catches -1, a look's mark for the terminal's own colour.
  if (colour < 0 || colour >= codes.colours) return "";
  // Swaps bits 0 and 2 and keeps the rest: red 1 becomes 4, bright red 9 becomes 12, green 2
  // stays. From 16 on numbers pass unchanged.
  int number = codes.pcColourOrder && colour < 16 ? pcNumberOf(colour) : colour;
  return withParameters(foreground ? codes.setForeground : codes.setBackground, number);
}

}  // namespace kez
