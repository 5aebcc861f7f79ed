// The one record of all game state. Every routine of the game takes the
// GameState it works on; there is no other shared memory and no global.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/cells.h"

namespace kez {

class Platform;

// Flags hold -1 for yes and 0 for no.
constexpr int yes = -1;
constexpr int no = 0;

// CardId: 1 to 108 names one physical card, 0 means no card.
using CardId = int;

// CardColor: 1 Blue, 2 Green, 3 Red, 4 Yellow, 5 Wild (no colour).
enum CardColor : int { blue = 1, green = 2, red = 3, yellow = 4, wild = 5 };

// FaceValue: 0 to 9 number cards, then the word and wild cards; -1 no card.
enum FaceValue : int {
  noFace = -1,
  drawTwoFace = 20,
  reverseFace = 22,
  skipFace = 24,
  wildFace = 26,
  wildDrawFourFace = 27,
};

// Direction: 1 Left (next player number plus one), 2 Right (minus one).
enum Direction : int { leftDirection = 1, rightDirection = 2 };

constexpr int deckSize = 108;
constexpr int handCapacity = 27;  // usable slots 1 to 27 of a hand row
constexpr int drawLimit = 18;     // no forced draw, and no draw of Player 1, at 18 cards

using Pile = std::array<CardId, deckSize + 1>;         // index 0 unused
using HandRow = std::array<CardId, handCapacity + 1>;  // index 0 unused
using HandTable = std::array<HandRow, 5>;              // row 0 is the work row
using PerPlayer = std::array<int, 5>;                  // index 1 to 4 by player

// The text console: the cells, the current position and colour pair.
struct Console {
  ScreenSnapshot cells{};
  int row = 1;
  int column = 1;
  int foreground = 15;  // white on blue, the normal colours
  int background = 1;
  bool changed = true;           // cells written since the platform last presented them
  RowSet changedRows = allRows;  // the rows those writes fell on
  int clippedWrites = 0;         // characters that fell outside the screen and were dropped
};

// The uniform random generator, seeded once from the time of day.
struct RandomGenerator {
  std::uint64_t state = 0;
};

struct GameState {
  Platform* platform = nullptr;
  RandomGenerator random;

  // Cards, piles and hands.
  Pile stock{};
  int stockCount = 0;
  Pile discardPile{};
  int discardCount = 0;
  Pile shuffleScratch{};
  HandTable hands{};
  int workCount = 0;
  int handCount1 = 0;
  int handCount2 = 0;
  int handCount3 = 0;
  int handCount4 = 0;

  // The card decoded last, for the routines that draw it next.
  CardId decodedCard = 0;
  int decodedColor = 0;
  int decodedTextColor = 0;
  int decodedFace = noFace;

  // Rules and turns.
  int currentPlayer = 0;
  int direction = leftDirection;
  int dealer = 1;
  int currentColor = 0;
  int currentValue = 0;
  int chosenColor = 0;
  int pendingSkip = no;
  int pendingDrawTwo = no;
  int pendingDrawFour = no;
  int reversePlayed = no;
  int kezDeclared = no;
  int humanKezJudged = no;
  int humanHasDrawn = no;
  int redrawHumanHand = yes;

  // Options.
  std::string playerName;
  int pauseSeconds = 0;
  int targetPoints = 0;
  int verifyPlays = no;
  int beepOnPlay = no;
  int mouseActive = no;
  std::string mouseDriverVersion;

  // The score table, by player 1 to 4.
  PerPlayer totalScore{};
  PerPlayer lastHandScore{};
  PerPlayer scoreForward{};
  int scoresheetMode = 0;
  int gameOver = no;

  // Input.
  std::string lastKey;
  int inputContext = 0;  // what Player 1 is asked: noInputContext and the others of screen/input.h
  int firstInputPending = yes;
  int mouseButton = 0;
  int mouseRow = 0;
  int mouseColumn = 0;
  int pointerShown = no;
  int clickLatch = 0;

  // Screen.
  std::string blankLine = std::string(80, ' ');
  Console console;
  int cardRow = 0;
  int cardColumn = 0;
  int handLabel = no;
  int handPosition = 0;
  ScreenSnapshot overlaySnapshot{};
  ScreenSnapshot bossSnapshot{};
  ScreenSnapshot helpBossSnapshot{};

  // The computer player's turn.
  int chosenIndex = 0;
  PerPlayer colorTally{};
  int bestColor = 0;
  std::string activePlayerName;
  int spinnerPhase = 0;
};

}  // namespace kez
