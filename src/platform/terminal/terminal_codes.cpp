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

// A capability with one parameter filled in.
std::string withParameter(const std::string& code, int parameter) {
  if (code.empty()) return "";
  char* filled = tiparm(code.c_str(), parameter);
  return filled != nullptr ? withoutPadding(filled) : "";
}

// setf and setb number the first 16 colours as the PC does (blue 1,
// red 4); setaf and setab as ANSI does (red 1, blue 4). The codes are kept
// by the ANSI numbers.
int pcNumberOf(int ansi) { return (ansi & ~5) | ((ansi & 1) << 2) | ((ansi & 4) >> 2); }

void readColourCodes(TerminalCodes& codes) {
  std::string foreground = stringCapability("setaf");
  std::string background = stringCapability("setab");
  bool pcOrder = false;
  if (foreground.empty() || background.empty()) {
    foreground = stringCapability("setf");
    background = stringCapability("setb");
    pcOrder = true;
  }
  if (foreground.empty() || background.empty()) return;
  codes.colours = std::min(numberCapability("colors"), 256);
  for (int n = 0; n < codes.colours; ++n) {
    int number = pcOrder && n < 16 ? pcNumberOf(n) : n;
    codes.foreground.push_back(withParameter(foreground, number));
    codes.background.push_back(withParameter(background, number));
  }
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
  codes.clear = stringCapability("clear");
  codes.normal = stringCapability("sgr0");
  codes.bold = stringCapability("bold");
  codes.blink = stringCapability("blink");
  codes.reverse = stringCapability("rev");
  codes.backspace = stringCapability("cub1");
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
  return codes;
}

std::string moveCode(const TerminalCodes& codes, int row, int column) {
  if (codes.move.empty()) return "";
  char* filled = tiparm(codes.move.c_str(), row, column);
  return filled != nullptr ? withoutPadding(filled) : "";
}

}  // namespace kez
