// Reading the cell screen in tests: rows as text (CP437 shown as Unicode),
// single cells, and whole-screen comparisons that list every differing cell.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_state.h"

namespace kez::test {

// Row 1 to 25 as 80 Unicode characters.
std::string rowText(const GameState& g, int row);
std::string rowText(const ScreenSnapshot& cells, int row);

// Columns first to last (inclusive) of a row.
std::string cellsText(const GameState& g, int row, int first, int last);

// The whole screen, one line per row.
std::string screenText(const GameState& g);

int attributeAt(const GameState& g, int row, int column);
int characterAt(const GameState& g, int row, int column);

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
