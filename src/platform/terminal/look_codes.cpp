#include "platform/terminal/look_codes.h"

#include <array>
#include <string>

#include "platform/terminal/code_costs.h"

namespace kez {

TerminalLook showable(const TerminalCodes& codes, TerminalLook look) {
  if (look.foreground < 0 && look.background < 0) return look;
  if ((codes.noColourWith & noColourBold) != 0) look.bold = false;
  if ((codes.noColourWith & noColourBlink) != 0) look.blink = false;
  if ((codes.noColourWith & noColourReverse) != 0) look.reverse = false;
  return look;
}

namespace {

// An attribute that is on and should be off can only be turned off with
// all the others, and so can a colour that should be the terminal's own.
bool mustStartFromNormal(const TerminalWriter& w, const TerminalLook& to) {
  const TerminalLook& from = w.look;
  return !w.lookKnown || (from.bold && !to.bold) || (from.blink && !to.blink) ||
         (from.reverse && !to.reverse) || (from.foreground >= 0 && to.foreground < 0) ||
         (from.background >= 0 && to.background < 0);
}

// The codes that take the terminal from the look it has to `to`: where
// they are all SGR sequences, joined into one.
std::string lookCode(TerminalWriter& w, const TerminalLook& to) {
  if (w.lookKnown && w.look == to) return "";
  const FilledCodes& f = w.filled;
  bool reset = mustStartFromNormal(w, to);
  // sgr0 turns line drawing off on some terminals and not on others.
  bool lineDrawingOff = reset && (!w.lookKnown || w.look.lineDrawing);
  TerminalLook now = reset ? TerminalLook{} : w.look;
  std::array<const SgrCode*, 5> pieces{};
  std::size_t count = 0;
  if (to.bold && !now.bold) pieces[count++] = &f.bold;
  if (to.blink && !now.blink) pieces[count++] = &f.blink;
  if (to.reverse && !now.reverse) pieces[count++] = &f.reverse;
  if (to.foreground != now.foreground) pieces[count++] = &colourOf(w, true, to.foreground);
  if (to.background != now.background) pieces[count++] = &colourOf(w, false, to.background);
  bool joined = !reset || f.normal.sgr;
  for (std::size_t i = 0; i < count; ++i) joined = joined && pieces[i]->sgr;
  std::string code = lineDrawingOff ? w.codes.lineDrawingOff : "";
  if (joined && (reset || count > 0)) {
    std::string before, numbers, after;
    if (reset) {
      // Its own choice of the character set is needed only with line drawing.
      if (f.normal.before != w.codes.lineDrawingOff) before = f.normal.before;
      numbers = f.normal.numbers.empty() && count > 0 ? "0" : f.normal.numbers;
      after = f.normal.after;
    }
    for (std::size_t i = 0; i < count; ++i) {
      before += pieces[i]->before;
      if (!numbers.empty() && !pieces[i]->numbers.empty()) numbers += ';';
      numbers += pieces[i]->numbers;
      after += pieces[i]->after;
    }
    code += before;
    code += "\x1b[";
    code += numbers;
    code += 'm';
    code += after;
  } else {
    if (reset) code += w.codes.normal;
    for (std::size_t i = 0; i < count; ++i) code += pieces[i]->code;
  }
  if (to.lineDrawing && !now.lineDrawing) code += w.codes.lineDrawingOn;
  if (!to.lineDrawing && now.lineDrawing) code += w.codes.lineDrawingOff;
  return code;
}

}  // namespace

TerminalLook lookFor(const TerminalWriter& w, const TerminalCell& cell) {
  if (!cell.blank) return cell.look;
  TerminalLook to = w.lookKnown ? w.look : TerminalLook{};
  to.background = cell.look.background;
  to.reverse = false;
  if (mustStartFromNormal(w, to)) {
    to = TerminalLook{};
    to.background = cell.look.background;
  }
  return to;
}

void setLook(TerminalWriter& w, const TerminalLook& to) {
  w.bytes += lookCode(w, to);
  w.look = to;
  w.lookKnown = true;
}

bool penShows(const TerminalLook& pen, const TerminalCell& cell) {
  if (cell.size == 0) return false;
  if (cell.blank) return pen.background == cell.look.background && !pen.reverse;
  return pen == cell.look;
}

}  // namespace kez
