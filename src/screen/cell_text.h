// The cells as a screen reader is given them: plain text, with the lines,
// blocks and dots that only draw left out. The readers of the screen
// (card_reading.h, table_reading.h, screen_reading.h) read only the cells.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/cells.h"

namespace kez {

// The character code and the attribute of a cell, (row, column) from 1;
// 0 for a place off the screen.
int snapshotCode(const ScreenSnapshot& cells, int row, int column);
int snapshotAttribute(const ScreenSnapshot& cells, int row, int column);

// A character as it is read: printable ASCII as it stands, any other code
// (box and block characters, dots, arrows of CP437) a blank.
char readableCharacter(int code);

// The text with each run of blanks made one and none at either end.
std::string tidyBlanks(std::string_view text);

// A line as it is said: tidied, an arrow drawn in dashes ("--->", pointing
// at a card or the colours) said as a colon, and a cursor mark (a trailing
// underscore) left out.
std::string sayable(std::string_view text);

// Columns first to last (inclusive) of a row, read and tidied.
std::string wordsAt(const ScreenSnapshot& cells, int row, int first, int last);

// Columns first to last of a row split at each CP437 vertical line (179),
// every field between two lines read and tidied; none when the row holds
// no line.
std::vector<std::string> fieldsAt(const ScreenSnapshot& cells, int row, int first, int last);

// The lines joined into one text, a line end after each but the last.
std::string joinLines(const std::vector<std::string>& lines);

}  // namespace kez
