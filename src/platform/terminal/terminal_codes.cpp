#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include "platform/terminal/terminal_codes.h"

#include <curses.h>
#include <term.h>
#undef columns  // terminfo's names for its numbers clash with ordinary words
#undef lines

#include <algorithm>
#include <cstring>

namespace kez {

namespace {

// A string without its padding ($<...>).
std::string withoutPadding(const char* value) {
  std::string text;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    text += *p;
  }
  return text;
}

// A string capability, "" when the terminal has none.
std::string stringCapability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return withoutPadding(value);
}

// A numeric capability, 0 when the terminal has none.
int numberCapability(const char* name) {
  int value = tigetnum(name);
  return value > 0 ? value : 0;
}

// setf and setb number the first 16 colours as the PC does; the codes are
// asked for by the ANSI numbers.
int pcNumberOf(int ansi) { return (ansi & ~5) | ((ansi & 1) << 2) | ((ansi & 4) >> 2); }

// The colour strings, setaf and setab where the terminal has both, else
// setf and setb; no colours without a pair.
void readColourCodes(TerminalCodes& codes) {
  codes.setForeground = stringCapability("setaf");
  codes.setBackground = stringCapability("setab");
  if (codes.setForeground.empty() || codes.setBackground.empty()) {
    codes.setForeground = stringCapability("setf");
    codes.setBackground = stringCapability("setb");
    codes.pcColourOrder = true;
  }
  if (codes.setForeground.empty() || codes.setBackground.empty()) return;
  codes.colours = std::min(numberCapability("colors"), 256);
}

// acsc lists pairs: a VT100 line-drawing letter and the terminal's own.
void readLineDrawing(TerminalCodes& codes) {
  std::string pairs = stringCapability("acsc");
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    auto letter = static_cast<unsigned char>(pairs[i]);
    if (letter < codes.lineDrawing.size()) codes.lineDrawing[letter] = pairs[i + 1];
  }
}

}  // namespace

TerminalCodes readTerminalCodes() {
  TerminalCodes codes;
  codes.move = stringCapability("cup");
  codes.home = stringCapability("home");
  codes.carriageReturn = stringCapability("cr");
  codes.up = stringCapability("cuu1");
  codes.down = stringCapability("cud1");
  codes.backspace = stringCapability("cub1");
  codes.right = stringCapability("cuf1");
  codes.upBy = stringCapability("cuu");
  codes.downBy = stringCapability("cud");
  codes.leftBy = stringCapability("cub");
  codes.rightBy = stringCapability("cuf");
  codes.toColumn = stringCapability("hpa");
  codes.toRow = stringCapability("vpa");
  codes.clear = stringCapability("clear");
  codes.eraseLine = stringCapability("el");
  codes.eraseCharacters = stringCapability("ech");
  codes.repeat = stringCapability("rep");
  codes.normal = stringCapability("sgr0");
  codes.bold = stringCapability("bold");
  codes.blink = stringCapability("blink");
  codes.reverse = stringCapability("rev");
  codes.lineDrawingOn = stringCapability("smacs");
  codes.lineDrawingOff = stringCapability("rmacs");
  codes.lineDrawingEnable = stringCapability("enacs");
  codes.marginsOff = stringCapability("rmam");
  codes.marginsOn = stringCapability("smam");
  if (!codes.lineDrawingOn.empty()) readLineDrawing(codes);
  readColourCodes(codes);
  codes.noColourWith = numberCapability("ncv");
  codes.autoMargins = tigetflag("am") > 0;
  codes.lazyWrap = tigetflag("xenl") > 0;
  codes.backColourErase = tigetflag("bce") > 0;
  return codes;
}

std::string withParameters(const std::string& code, int first, int second) {
  if (code.empty()) return "";
  char* filled = tiparm(code.c_str(), first, second);
  return filled != nullptr ? withoutPadding(filled) : "";
}

std::string moveCode(const TerminalCodes& codes, int row, int column) {
  return withParameters(codes.move, row, column);
}

std::string colourCode(const TerminalCodes& codes, bool foreground, int colour) {
  if (colour < 0 || colour >= codes.colours) return "";
  int number = codes.pcColourOrder && colour < 16 ? pcNumberOf(colour) : colour;
  return withParameters(foreground ? codes.setForeground : codes.setBackground, number);
}

}  // namespace kez
