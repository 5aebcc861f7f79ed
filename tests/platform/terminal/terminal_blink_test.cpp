// The blink on every terminal: the platform core blinks the cells itself,
// at the PC's rate, only while blinking cells are on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "emulated_terminal_platform.h"
#include "platform/terminal/terminfo.h"

namespace kez {
namespace {

// terminfo's entry for a terminal type, set up while it lives.
class TerminalType {
 public:
  explicit TerminalType(const char* type) {
    int status = 0;
    ready = useTerminfoEntry(type, fileno(stderr), status);
  }
  ~TerminalType() {
    if (ready) releaseTerminfoEntry();
  }
  TerminalType(const TerminalType&) = delete;
  TerminalType& operator=(const TerminalType&) = delete;
  bool ready = false;
};

// The boss screen's prompt and its blinking cursor mark, light grey on
// black.
ScreenSnapshot bossScreen(bool cursorBlinks) {
  ScreenSnapshot cells{};
  for (std::size_t at = 0; at < cells.size(); at += 2) {
    cells[at] = ' ';
    cells[at + 1] = 0x07;
  }
  std::string prompt = "A:\\>_";
  for (std::size_t i = 0; i < prompt.size(); ++i) {
    cells[cellIndex(1, static_cast<int>(i) + 1)] = static_cast<std::uint8_t>(prompt[i]);
  }
  if (cursorBlinks) cells[cellIndex(1, 5) + 1] |= 0x80;
  return cells;
}

// Polls as a prompt does until the key comes.
void waitForKey(test::EmulatedTerminalPlatform& p) {
  for (;;) {
    p.readPointer();
    if (!p.readKey().empty()) return;
  }
}

// Whatever the terminal, even one whose terminfo has no blink (kitty) or
// one that shows blinking text steady (alacritty, rxvt-unicode), the game
// blinks the cells itself at the PC's rate and never sends the attribute;
// with nothing blinking, nothing is sent and nothing wakes the game.
TEST(TerminalBlink, EveryTerminalHasItsBlinkingCellsBlinkedByTheGameAndOnlyWhileAnyBlinks) {
  constexpr long long second = 1000000;
  for (const char* term : {"xterm-256color", "kitty", "alacritty", "rxvt-unicode-256color",
                           "st-256color", "tmux-256color", "linux"}) {
    SCOPED_TRACE(term);
    TerminalType type(term);
    ASSERT_TRUE(type.ready) << "no terminfo entry for " << term
                            << " (Debian's ncurses-term has it)";
    test::EmulatedTerminalPlatform p;

    // Five seconds of the boss screen.
    p.keyAt(5000, "x");
    p.present(bossScreen(true));
    waitForKey(p);
    long long turns = 5 * second / (blinkCycleMilliseconds * 1000 / 2);
    ASSERT_NEAR(static_cast<double>(p.writes.size()), static_cast<double>(turns + 1), 1);
    EXPECT_NEAR(static_cast<double>(p.wakeUpsWithoutInput()), static_cast<double>(turns), 1);
    for (std::size_t k = 1; k < p.writes.size(); ++k) {
      const auto& before = p.writes[k - 1];
      const auto& write = p.writes[k];
      EXPECT_NEAR(static_cast<double>(write.at - before.at), blinkCycleMilliseconds * 500.0, 1000);
      EXPECT_EQ(write.firstRow, before.firstRow == "A:\\>_" ? "A:\\>" : "A:\\>_") << k;
      EXPECT_LT(write.bytes, 30u) << "the blinking cell alone is sent";
    }
    EXPECT_FALSE(p.terminal.cell(0, 4).blink) << "never the attribute";

    // Then a minute with nothing blinking costs nothing.
    std::size_t writesBefore = p.writes.size();
    long long from = p.now;
    p.keyAt(from / 1000 + 60000, "d");
    p.present(bossScreen(false));
    waitForKey(p);
    EXPECT_EQ(p.terminal.rowText(0), "A:\\>_");
    EXPECT_LE(p.writes.size(), writesBefore + 1) << "at most one write, for the cursor made steady";
    EXPECT_EQ(p.wakeUpsWithoutInput(from), 0) << "nothing blinks: nothing wakes the game";
  }
}

}  // namespace
}  // namespace kez
