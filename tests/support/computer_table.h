// A table set up for a computer player's turn: hands, piles and the stock
// order written straight into the GameState, the table drawn, and a platform
// that keeps the screen shown at every pause.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game_state.h"
#include "platform/headless/headless_platform.h"

namespace kez::test {

// The headless platform, keeping the screen presented when each pause
// begins, and calling a watcher on every present.
class RecordingPlatform : public HeadlessPlatform {
 public:
  std::vector<ScreenSnapshot> pauseScreens;
  std::function<void(const ScreenSnapshot&)> onPresent;
  int pointerShows = 0;  // calls that showed the pointer

  void pause(int seconds) override;
  void present(const ScreenSnapshot& cells) override;
  void setPointerShown(bool shown) override;
};

// The CardId of a card by colour 1 to 5 and face; copy 1 or 2 of the coloured
// cards with two copies, 1 to 4 of the wild cards.
CardId cardOf(int color, int face, int copy = 1);

struct Position {
  std::vector<CardId> hands[5];  // by player 1 to 4
  CardId top = 0;
  int chosenColor = 0;
  std::vector<CardId> nextDraws;  // the top of the stock, first drawn first
  int stockSize = -1;             // -1: every other card; otherwise the rest lie under the top card
};

struct ComputerTable {
  RecordingPlatform platform;
  GameState g;

  explicit ComputerTable(std::uint64_t seed = 1);
  ComputerTable(const ComputerTable&) = delete;
  ComputerTable& operator=(const ComputerTable&) = delete;

  // Writes the position into the state and draws the table with its hands.
  void setUp(const Position& p);

  // One whole turn of the player; the card invariant must hold afterwards.
  void playTurn(int player);

  // The screens of the pauses, each as 25 lines of text.
  bool anyPauseShows(int row, int column, const std::string& text) const;
  // The first pause screen on which the text stands at (row, column); null
  // when none.
  const ScreenSnapshot* pauseShowing(int row, int column, const std::string& text) const;
};

// Text of a run of cells of a screen, from column for the text's length.
std::string textAt(const ScreenSnapshot& cells, int row, int column, std::size_t length);
int attributeOn(const ScreenSnapshot& cells, int row, int column);
int characterOn(const ScreenSnapshot& cells, int row, int column);

}  // namespace kez::test
