// The text console: 80 x 25 cells of a CP437 character and an attribute.
// Every screen write of the game goes through these operations, and the
// waits and polls go through the platform from here, which presents the
// cells to the display first.
#pragma once

#include <string>
#include <string_view>

#include "game_state.h"

namespace kez {

// The foreground of a colour that blinks.
constexpr int blinking(int foreground) { return foreground + 16; }

// The game's normal colours, white on blue; every drawing routine leaves
// them set when it ends.
constexpr int normalForeground = palette::white;
constexpr int normalBackground = palette::blue;

// The attribute byte of a colour pair: foreground mod 16, plus 128 (blink)
// for a foreground of 16 or more; background mod 8.
int attributeOf(int foreground, int background);

// Fills rows 1 to 24 with blanks in the current colours and moves to (1, 1);
// row 25 keeps its contents.
void clearScreen(GameState& g);
void moveTo(GameState& g, int row, int column);
void setColor(GameState& g, int foreground, int background);

// Sets the normal colours, white on blue.
void setNormalColor(GameState& g);

// Writes CP437 text at the current position in the current colours. It never
// wraps or scrolls: whatever would fall outside the screen is dropped.
void write(GameState& g, std::string_view text);

// moveTo then write.
void writeAt(GameState& g, int row, int column, std::string_view text);

// Writes count copies of the CP437 character code, as write does a text of
// them; the blanks that erase an area and the lines of the frames.
void writeRepeated(GameState& g, int code, int count);
void writeRepeatedAt(GameState& g, int row, int column, int code, int count);

int cursorRow(const GameState& g);
int cursorColumn(const GameState& g);

// The character and attribute of one cell, for the routines that read back.
int cellCharacter(const GameState& g, int row, int column);
int cellAttribute(const GameState& g, int row, int column);

void saveScreen(GameState& g, ScreenSnapshot& snapshot);
void restoreScreen(GameState& g, const ScreenSnapshot& snapshot);

// Hands the cells to the platform when they changed since the last time.
void presentScreen(GameState& g);

// One key, as a command or a number; readTypedKey the same as the text the
// player types (a name). They differ on a keyboard whose layout puts no
// digit or no Latin letter on a key: the platform then gives the key's
// place where a command or a number is read.
std::string readKey(GameState& g);
std::string readTypedKey(GameState& g);
void pause(GameState& g, int seconds);
void sleepMilliseconds(GameState& g, int milliseconds);
void beep(GameState& g);

// Tells the platform that the game has ended (Platform::gameEnded).
void noteGameEnded(GameState& g);

// The first count blanks of blankLine, to erase a part of a line.
std::string_view blanks(const GameState& g, int count);

// n copies of the CP437 character code.
std::string repeatChar(int code, int n);

// The one CP437 character code as text.
std::string cp437(int code);

}  // namespace kez
