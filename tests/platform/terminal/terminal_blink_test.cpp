// The blink attribute on terminals that blink and on those that do not: the
// platform core blinks the cells itself where the terminal cannot, only
// while blinking cells are on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "emulated_terminal_platform.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace kez {
namespace {

// terminfo's entry for a terminal type, set up while it lives.
class TerminalType {
 public:
  explicit TerminalType(const char* type) {
    int status = 0;
    ready = setupterm(type, fileno(stderr), &status) == OK;
    entry = ready ? cur_term : nullptr;
  }
  ~TerminalType() {
    if (entry != nullptr) del_curterm(entry);
  }
  TerminalType(const TerminalType&) = delete;
  TerminalType& operator=(const TerminalType&) = delete;
  bool ready = false;
  TERMINAL* entry = nullptr;
};

TEST(TerminalBlink, WhatBlinksIsToldByTerminfoAndForTheTerminalsThatIgnoreItByName) {
  struct Case {
    const char* term;
    bool alacrittyWindow;
    bool blinks;
  };
  const Case cases[] = {
      {"xterm-256color", false, true}, {"kitty", false, false},  // its terminfo has no blink
      {"alacritty", false, false},     {"rxvt-unicode-256color", false, false},
      {"st-256color", false, true},    {"tmux-256color", false, true},
      {"tmux-256color", true, false},  // a multiplexer in alacritty
      {"xterm-256color", true, false},
  };
  for (const Case& c : cases) {
    TerminalType type(c.term);
    ASSERT_TRUE(type.ready) << "no terminfo entry for " << c.term
                            << " (Debian's ncurses-term has it)";
    EXPECT_EQ(terminalBlinks(readTerminalCodes(), c.term, c.alacrittyWindow), c.blinks)
        << c.term << (c.alacrittyWindow ? " in alacritty" : "");
  }
}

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

TEST(TerminalBlink, ATerminalWithoutBlinkHasTheCellsBlinkedForItWhileAnyBlinks) {
  constexpr long long second = 1000000;
  for (const char* term : {"kitty", "xterm-256color"}) {
    SCOPED_TRACE(term);
    TerminalType type(term);
    ASSERT_TRUE(type.ready);
    test::EmulatedTerminalPlatform p(term);
    bool blinks = p.screen.blinks;

    // Five seconds of the boss screen.
    p.keyAt(5000, "x");
    p.present(bossScreen(true));
    waitForKey(p);
    EXPECT_EQ(p.terminal.cell(0, 4).blink, blinks) << "the attribute only where it blinks";
    if (blinks) {
      EXPECT_EQ(p.writes.size(), 1u) << "the terminal blinks the cursor itself";
      EXPECT_EQ(p.wakeUpsWithoutInput(), 0);
    } else {
      long long turns = 5 * second / (blinkCycleMilliseconds * 1000 / 2);
      ASSERT_NEAR(static_cast<double>(p.writes.size()), static_cast<double>(turns + 1), 1);
      EXPECT_NEAR(static_cast<double>(p.wakeUpsWithoutInput()), static_cast<double>(turns), 1);
      for (std::size_t k = 1; k < p.writes.size(); ++k) {
        const auto& before = p.writes[k - 1];
        const auto& write = p.writes[k];
        EXPECT_NEAR(static_cast<double>(write.at - before.at), blinkCycleMilliseconds * 500.0,
                    1000);
        EXPECT_EQ(write.firstRow, before.firstRow == "A:\\>_" ? "A:\\>" : "A:\\>_") << k;
        EXPECT_LT(write.bytes, 30u) << "the blinking cell alone is sent";
      }
    }

    // Then a minute with nothing blinking costs nothing either way.
    std::size_t writesBefore = p.writes.size();
    long long from = p.now;
    p.keyAt(from / 1000 + 60000, "d");
    p.present(bossScreen(false));
    waitForKey(p);
    EXPECT_EQ(p.terminal.rowText(0), "A:\\>_");
    EXPECT_EQ(p.writes.size(), writesBefore + 1) << "one write for the cursor made steady";
    EXPECT_EQ(p.wakeUpsWithoutInput(from), 0) << "nothing blinks: nothing wakes the game";
  }
}

}  // namespace
}  // namespace kez
