// Screen assertions for the tests: runs of attributes and whole-screen
// comparisons that list every differing cell.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/screen_rows.h"
#include "game_state.h"

namespace kez::test {

// Every cell of a run of columns has this attribute.
::testing::AssertionResult attributesAre(const GameState& g, int row, int first, int last,
                                         int attribute);

// Two screens are the same cell for cell; on failure the message lists each
// differing cell with its position, both characters and both attributes, and
// both screens as text.
::testing::AssertionResult sameScreen(const ScreenSnapshot& expected, const ScreenSnapshot& actual);

// A screen built from 25 lines of text (each padded with blanks to 80) in
// one attribute, for comparing with what the game drew.
ScreenSnapshot screenFromText(const std::vector<std::string>& utf8Rows, int attribute);

// Sets the attribute of a run of cells of a built screen.
void paint(ScreenSnapshot& cells, int row, int first, int last, int attribute);

}  // namespace kez::test
