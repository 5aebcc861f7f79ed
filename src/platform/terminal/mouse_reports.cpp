#include "platform/terminal/mouse_reports.h"

namespace kez {

// The button bit of a report's button number (0 left, 1 middle, 2 right).
static int buttonBit(int button) {
  if (button == 0) return leftButtonBit;
  if (button == 1) return middleButtonBit;
  if (button == 2) return rightButtonBit;
  return 0;
}

// The buttons held after a report. Only presses add a button: a motion
// report with none held clears them (a release that was lost), but one that
// names a button adds nothing, since rxvt-unicode names the last button
// pressed in motion reports long after it was let go.
static int heldAfter(int held, const MouseReport& report) {
  int bit = buttonBit(report.button);
  if (report.release) return bit == 0 ? 0 : held & ~bit;  // X10 releases all at once
  if (report.motion) return bit == 0 ? 0 : held;
  return held | bit;
}

MouseMove mouseMoveOf(int held, ReportedCell& last, const MouseReport& report, int rowOffset,
                      int columnOffset) {
  bool moved = report.motion || report.row != last.row || report.column != last.column;
  last = {report.row, report.column};
  return {report.row - rowOffset, report.column - columnOffset, heldAfter(held, report), moved};
}

void applyMouseReport(PointerState& pointer, ReportedCell& last, const MouseReport& report,
                      int rowOffset, int columnOffset) {
  MouseMove move = mouseMoveOf(pointer.held, last, report, rowOffset, columnOffset);
  trackPointer(pointer, move.row, move.column, move.held, move.motion);
}

}  // namespace kez
