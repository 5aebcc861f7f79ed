// Writes a trace of one hand as the headless game plays it: every call the
// game makes on the platform, from start-up through the cut, the deal and
// the hand played out by the player driver, up to the scoresheet after it.
// The terminal tests replay it through the terminal's screen output.
//
//   kez_hand_trace FILE
//
// One call a line:
//   p N CELL CHARACTER ATTRIBUTE ...   a present of N changed cells (cell 0
//                                      to 1999, row 1 first); the first
//                                      present gives every cell
//   k                                  a poll that read a key or a click
//   n                                  a poll that found nothing
//   s MILLISECONDS                     a sleep
//   w SECONDS MILLISECONDS             a pause, and how long it lasted
#include <fstream>
#include <iostream>

#include "driver/headless_game.h"
#include "driver/player_driver.h"
#include "driver/screen_rows.h"
#include "flow/program.h"

namespace {

// The headless platform, each call written to the trace until the
// scoresheet has been presented.
class TracedPlatform : public kez::Platform {
 public:
  TracedPlatform(kez::HeadlessPlatform& headless, std::ostream& trace)
      : headless_(headless), trace_(trace) {}

  void noteChangedRows(kez::RowSet rows) override { headless_.noteChangedRows(rows); }
  void present(const kez::ScreenSnapshot& cells) override {
    headless_.present(cells);
    if (done_) return;
    std::vector<int> changed;
    for (int cell = 0; cell < kez::screenRows * kez::screenColumns; ++cell) {
      std::size_t i = 2 * static_cast<std::size_t>(cell);
      if (first_ || cells[i] != last_[i] || cells[i + 1] != last_[i + 1]) changed.push_back(cell);
    }
    trace_ << "p " << changed.size();
    for (int cell : changed) {
      std::size_t i = 2 * static_cast<std::size_t>(cell);
      trace_ << ' ' << cell << ' ' << int{cells[i]} << ' ' << int{cells[i + 1]};
    }
    trace_ << '\n';
    last_ = cells;
    first_ = false;
    done_ = kez::driver::rowHolds(cells, 7, "Kez  Scoresheet");
  }
  std::string readKey() override {
    std::string key = headless_.readKey();
    note(key.empty() ? "n" : "k");
    return key;
  }
  void pause(int seconds) override {
    long before = headless_.nowMilliseconds;
    headless_.pause(seconds);
    if (!done_) trace_ << "w " << seconds << ' ' << headless_.nowMilliseconds - before << '\n';
  }
  void sleepMilliseconds(int milliseconds) override {
    headless_.sleepMilliseconds(milliseconds);
    if (!done_) trace_ << "s " << milliseconds << '\n';
  }
  void beep() override { headless_.beep(); }
  int secondsSinceMidnight() override { return headless_.secondsSinceMidnight(); }
  bool pointerPresent() override { return headless_.pointerPresent(); }
  std::string pointerVersion() override { return headless_.pointerVersion(); }
  kez::PointerReading readPointer() override {
    kez::PointerReading before = headless_.pointer;
    kez::PointerReading reading = headless_.readPointer();
    bool changed = reading.row != before.row || reading.column != before.column ||
                   reading.buttons != before.buttons;
    note(changed ? "k" : "n");
    return reading;
  }
  void setPointerShown(bool shown) override { headless_.setPointerShown(shown); }
  void movePointer(int row, int column) override { headless_.movePointer(row, column); }
  void resetPointer() override { headless_.resetPointer(); }

 private:
  void note(const char* line) {
    if (!done_) trace_ << line << '\n';
  }

  kez::HeadlessPlatform& headless_;
  std::ostream& trace_;
  kez::ScreenSnapshot last_{};
  bool first_ = true;
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kez_hand_trace FILE\n";
    return 2;
  }
  std::ofstream trace(argv[1]);
  kez::driver::HeadlessGame game(1);
  game.platform.startSecondsSinceMidnight = 1;
  kez::driver::PlayerDriver driver;
  driver.plan.seed = 1;
  driver.plan.pauseAnswer = "1";
  driver.plan.mouseAnswer = "n";
  kez::driver::attachDriver(game, driver);
  TracedPlatform traced(game.platform, trace);
  game.g.platform = &traced;
  kez::programStart(game.g);  // the whole game is played; the hand was traced first
  trace.close();
  return trace ? 0 : 1;
}
