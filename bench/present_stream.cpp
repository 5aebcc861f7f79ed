/*
 * Plays a seeded headless game, appending the cells each present changed to one flat list with an
 * end mark per present, so that screens can be rebuilt slice by slice.
 */
#include "present_stream.h"

#include "driver/player_driver.h"
#include "driver/screen_rows.h"
#include "flow/program.h"

namespace kez::bench {

namespace {

// Keeps each present's changed cells until the first scoresheet is shown.
struct Recorder {
  PresentStream stream;
  ScreenSnapshot last{};
  // Makes the first present record every cell, even one equal to the zeroed last.
  bool first = true;
  bool done = false;

  void take(const ScreenSnapshot& cells) {
    if (done) return;
    for (std::size_t i = 0; i < cells.size(); i += 2) {
      if (first || cells[i] != last[i] || cells[i + 1] != last[i + 1]) {
        stream.changes.push_back({static_cast<std::uint16_t>(i), cells[i], cells[i + 1]});
      }
    }
    // A present that changed nothing still gets an end, equal to the one before.
    stream.ends.push_back(stream.changes.size());
    last = cells;
    first = false;
    // Tested after recording, so the scoresheet's own present is the last one kept.
    done = driver::rowHolds(cells, 7, "Kez  Scoresheet");
  }
};

}  // namespace

PresentStream recordOneHand(std::uint64_t seed) {
  driver::HeadlessGame game(seed);
  game.platform.startSecondsSinceMidnight = static_cast<int>(seed % 86400);
  driver::PlayerDriver driver;
  driver.plan.seed = seed;
  driver.plan.pauseAnswer = "1";
  driver.plan.mouseAnswer = "n";
  driver::attachDriver(game, driver);
  Recorder recorder;
  game.platform.setPresentObserver(
      [&recorder](const ScreenSnapshot& cells) { recorder.take(cells); });
  programStart(game.g);  // the whole game is played; the hand was recorded first
  return recorder.stream;
}

// Presents hold only differences, so apply them in order from k = 0 to one snapshot; with ends
// 2000 and 2003, k = 1 writes changes 2000 to 2002.
void applyPresent(const PresentStream& stream, long k, ScreenSnapshot& cells) {
  std::size_t from = k == 0 ? 0 : stream.ends[static_cast<std::size_t>(k - 1)];
  std::size_t to = stream.ends[static_cast<std::size_t>(k)];
  for (std::size_t i = from; i < to; ++i) {
    const CellChange& change = stream.changes[i];
    cells[change.index] = change.character;
    cells[change.index + 1u] = change.attribute;
  }
}

}  // namespace kez::bench
