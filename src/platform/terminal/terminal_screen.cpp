#include "platform/terminal/terminal_screen.h"

namespace kez {

namespace {

// The bytes for the cells to show; every refresh, even one that finds
// nothing to send, ends what was waiting.
void makeRefresh(TerminalScreen& s, long now) {
  std::size_t before = s.output.writer.bytes.size();
  showCells(s.output, s.cells, s.repaintEverything);
  if (s.output.writer.bytes.size() > before) ++s.refreshes;
  noteRefresh(s.pacing, now);
}

void sendWaiting(TerminalScreen& s, long now) {
  if (cellsWaiting(s.pacing)) makeRefresh(s, now);
}

}  // namespace

void offerCells(TerminalScreen& s, const ScreenSnapshot& cells, long now) {
  s.cells = cells;
  s.haveCells = true;
  if (sendPresentNow(s.pacing, now, !showsCells(s.output, cells))) makeRefresh(s, now);
}

long beforeWait(TerminalScreen& s, long microseconds, long now) {
  if (microseconds < 0 || microseconds >= steadyMicroseconds) sendWaiting(s, now);
  long due = microsecondsUntilDue(s.pacing, now);
  if (due >= 0 && (microseconds < 0 || due < microseconds)) return due;
  return microseconds;
}

void afterWait(TerminalScreen& s, long now) {
  if (microsecondsUntilDue(s.pacing, now) == 0) sendWaiting(s, now);
}

void inputRead(TerminalScreen& s, long now) {
  sendWaiting(s, now);
  noteInputRead(s.pacing);
}

void refreshNow(TerminalScreen& s, long now) {
  if (s.haveCells) makeRefresh(s, now);
}

std::string takeTerminalBytes(TerminalScreen& s) { return takeScreenBytes(s.output); }

}  // namespace kez
