// kez-bench: how fast the engine runs headless and how much the terminal is
// sent. Printed by scripts/bench.sh; the figures are for reading, and no
// test holds them to a time.
//
//   WholeGame         games played from start-up to the end, Player 1 as the
//                     computer players choose: games, turns and presents per
//                     second, and the time of one turn
//   SpinnerStep       one step of a computer player's spinner on the table:
//                     an input poll, the step's write and its present
//   WholeScreenPresent  a present after every row changed (a restored screen)
//   TerminalBytes     the terminal output for a recorded hand, every present
//                     refreshed: the bytes per changed cell and per present,
//                     the changed cells only (everyCell 0) or every cell at
//                     every present (1); the cells in the shorter order
//                     (order 0), row by row (1) or a look at a time (2)
//   TerminalStart     the terminal output started (its codes read) and the
//                     first screen of start-up made into bytes
//   WholePicture      the table drawn as pixels whole, as kez-shot draws it
//   BlinkRedraw       a turn of one cell's blink as the window and the page
//                     draw it: the frame made, its damage found, the cell
//                     drawn again
//   PageReading       the page's screen reader told of one frame of a
//                     recorded game, as the page is at each frame that
//                     changed: the cells before and now read, what they say
//                     anew and the whole screen made into text
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver/player_driver.h"
#include "driver/screen_rows.h"
#include "flow/program.h"
#include "platform/core/frame.h"
#include "platform/render/renderer.h"
#include "players/spinner.h"
#include "present_stream.h"
#include "screen/cell_text.h"
#include "screen/console.h"
#include "screen/screen_reading.h"
#include "screen/table.h"
#include "terminal_bytes.h"

namespace kez::bench {
namespace {

// The seeds the games cycle through, so that a run plays varied games but
// the same ones each time.
constexpr int gameSeeds = 16;

struct GameFigures {
  long turns = 0;
  long presents = 0;
};

GameFigures playWholeGame(std::uint64_t seed) {
  driver::HeadlessGame game(seed);
  game.platform.startSecondsSinceMidnight = static_cast<int>(seed % 86400);
  driver::PlayerDriver driver;
  driver.plan.seed = seed;
  driver.plan.computerStrategy = true;
  driver::attachDriver(game, driver);
  GameFigures figures;
  game.platform.setPauseObserver([&figures](HeadlessPlatform& platform, int) {
    if (driver::rowHolds(platform.presented, 24, "'s turn is complete...")) ++figures.turns;
  });
  programStart(game.g);
  figures.presents = game.platform.presents;
  return figures;
}

void WholeGame(benchmark::State& state) {
  GameFigures total;
  std::uint64_t seed = 0;
  for (auto _ : state) {
    GameFigures one = playWholeGame(1 + seed++ % gameSeeds);
    total.turns += one.turns;
    total.presents += one.presents;
  }
  state.counters["games"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["turns"] =
      benchmark::Counter(static_cast<double>(total.turns), benchmark::Counter::kIsRate);
  state.counters["presents"] =
      benchmark::Counter(static_cast<double>(total.presents), benchmark::Counter::kIsRate);
  state.counters["s_per_turn"] = benchmark::Counter(
      static_cast<double>(total.turns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond);

// The table drawn on a headless platform, as a computer turn finds it.
struct Table {
  driver::HeadlessGame game;
  Table() {
    drawTable(game.g, normalForeground, normalBackground);
    presentScreen(game.g);
  }
};

void SpinnerStep(benchmark::State& state) {
  Table table;
  spinnerStep(table.game.g);  // from here on each step presents the one before
  int before = table.game.platform.presents;
  for (auto _ : state) spinnerStep(table.game.g);
  double presents = table.game.platform.presents - before;
  state.counters["presents"] = benchmark::Counter(presents, benchmark::Counter::kIsRate);
}
BENCHMARK(SpinnerStep);

void WholeScreenPresent(benchmark::State& state) {
  Table table;
  ScreenSnapshot saved = table.game.g.console.cells;
  int before = table.game.platform.presents;
  for (auto _ : state) {
    restoreScreen(table.game.g, saved);
    presentScreen(table.game.g);
  }
  double presents = table.game.platform.presents - before;
  state.counters["presents"] = benchmark::Counter(presents, benchmark::Counter::kIsRate);
}
BENCHMARK(WholeScreenPresent);

const PresentStream& recordedHand() {
  static const PresentStream stream = recordOneHand(1);
  return stream;
}

void TerminalBytes(benchmark::State& state) {
  const PresentStream& hand = recordedHand();
  bool everyCell = state.range(0) != 0;
  const CellOrder orders[] = {CellOrder::shorter, CellOrder::rowByRow, CellOrder::lookByLook};
  CellOrder order = orders[state.range(1)];
  long bytes = 0;
  for (auto _ : state) {
    bench::TerminalBytes sent = terminalBytes(hand, "xterm-256color", everyCell, order);
    if (!sent.error.empty()) {
      state.SkipWithError(sent.error.c_str());
      return;
    }
    bytes = sent.bytes;
  }
  auto figure = [](double value) { return benchmark::Counter(value); };
  state.counters["presents"] = figure(static_cast<double>(hand.presents()));
  state.counters["changed_cells"] = figure(static_cast<double>(hand.changedCells()));
  state.counters["bytes"] = figure(static_cast<double>(bytes));
  state.counters["bytes_per_changed_cell"] =
      figure(static_cast<double>(bytes) / static_cast<double>(hand.changedCells()));
  state.counters["bytes_per_present"] =
      figure(static_cast<double>(bytes) / static_cast<double>(hand.presents()));
}
BENCHMARK(TerminalBytes)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 0})
    ->ArgNames({"everyCell", "order"})
    ->Unit(benchmark::kMillisecond);

void TerminalStart(benchmark::State& state) {
  if (!useTerminalType("xterm-256color")) {
    state.SkipWithError("no terminfo entry for xterm-256color");
    return;
  }
  // White on blue, "Just a moment..." on the first row and the last row
  // black, as start-up shows it first.
  ScreenSnapshot cells{};
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    bool lastRow = i >= cellIndex(screenRows, 1);
    cells[i] = lastRow ? 0 : ' ';
    cells[i + 1] = lastRow ? 0 : 0x1F;
  }
  const std::string text = "Just a moment...";
  for (std::size_t k = 0; k < text.size(); ++k) {
    cells[cellIndex(1, 1 + static_cast<int>(k))] = static_cast<std::uint8_t>(text[k]);
  }
  std::size_t bytes = 0;
  for (auto _ : state) bytes = startAndShow(cells);
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes));
}
BENCHMARK(TerminalStart)->Unit(benchmark::kMicrosecond);

void WholePicture(benchmark::State& state) {
  Table table;
  ScreenImage image;
  for (auto _ : state) {
    renderScreen(table.game.g.console.cells, true, {}, image);
    benchmark::DoNotOptimize(image.rgba.data());
  }
}
BENCHMARK(WholePicture)->Unit(benchmark::kMicrosecond);

void BlinkRedraw(benchmark::State& state) {
  Table table;
  ScreenSnapshot cells = table.game.g.console.cells;
  cells[cellIndex(1, 5)] = '_';
  cells[cellIndex(1, 5) + 1] = 0x87;  // blinking light grey on black
  ScreenSnapshot drawn = composeFrame(cells, {}, true);
  ScreenImage image;
  renderDamage(drawn, allCells(), image);
  bool shown = true;
  long rects = 0;
  for (auto _ : state) {
    shown = !shown;
    ScreenSnapshot frame = composeFrame(cells, {}, shown);
    rects += static_cast<long>(renderDamage(frame, changedCells(drawn, frame), image).size());
    drawn = frame;
  }
  state.counters["rects_per_turn"] =
      benchmark::Counter(static_cast<double>(rects) / static_cast<double>(state.iterations()));
}
BENCHMARK(BlinkRedraw)->Unit(benchmark::kMicrosecond);

// The first frames of a recorded game, each different from the one before:
// the options, the deal and the first turns, spinner steps among them.
std::vector<ScreenSnapshot> recordedFrames(std::size_t count) {
  driver::HeadlessGame game(1);
  driver::PlayerDriver driver;
  driver.plan.computerStrategy = true;
  driver::attachDriver(game, driver);
  std::vector<ScreenSnapshot> frames;
  game.platform.setPresentObserver([&frames, count](const ScreenSnapshot& cells) {
    if (frames.size() < count && (frames.empty() || frames.back() != cells))
      frames.push_back(cells);
  });
  runHeadless(game.platform, [&game] { programStart(game.g); });
  return frames;
}

void PageReading(benchmark::State& state) {
  std::vector<ScreenSnapshot> frames = recordedFrames(2000);
  std::size_t at = 1;
  for (auto _ : state) {
    ScreenReading now = readScreen(frames[at]);
    std::string news = joinLines(newlySaid(readScreen(frames[at - 1]), now));
    std::string view = joinLines(now.whole);
    benchmark::DoNotOptimize(news.data());
    benchmark::DoNotOptimize(view.data());
    at = at + 1 < frames.size() ? at + 1 : 1;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames.size()));
}
BENCHMARK(PageReading)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kez::bench

BENCHMARK_MAIN();
