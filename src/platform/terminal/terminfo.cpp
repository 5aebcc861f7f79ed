#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include "platform/terminal/terminfo.h"

#include <curses.h>
#include <term.h>
#undef columns  // terminfo's names for its numbers clash with ordinary words
#undef lines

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

}  // namespace

bool useTerminfoEntry(const char* type, int fd, int& status) {
  status = 0;
  return setupterm(type, fd, &status) == OK;
}

void releaseTerminfoEntry() {
  if (cur_term != nullptr) del_curterm(cur_term);
}

std::string terminfoString(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return withoutPadding(value);
}

int terminfoNumber(const char* name) {
  int value = tigetnum(name);
  return value > 0 ? value : 0;
}

bool terminfoFlag(const char* name) { return tigetflag(name) > 0; }

std::string withParameters(const std::string& code, int first, int second) {
  if (code.empty()) return "";
  char* filled = tiparm(code.c_str(), first, second);
  return filled != nullptr ? withoutPadding(filled) : "";
}

std::string cursesVersion() { return curses_version(); }

}  // namespace kez
