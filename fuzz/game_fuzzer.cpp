// Fuzz target: whole games on the headless platform, from start-up on, with
// the options-screen answers and every key and click of Player 1 taken from
// the input. The game ends when the bytes run out: the platform's script is
// then empty while the game waits, and the run ends when the script runs out.
//
// The input is read as:
//   byte 0      bit 0: a mouse driver is present; bits 1-7 and bytes 1-2:
//               the time of day at start, which seeds the game's generator
//   the options: the name (a length byte, then one byte a character), the
//               pause, the points (a length byte, then one byte a digit or
//               Backspace), the verify and beep answers, the confirmation
//               (a refusal asks the options once more) and, with a mouse,
//               whether to use it
//   then one action each time the game waits with nothing scripted: a
//   selector byte (bits 0-2 the kind, bits 3-7 a value) and what the kind
//   needs: a command key, any byte as a key, an extended key, a click with
//   a row, column and buttons, or a key now and another a little later.
//
// Checked: after every turn, at its closing pause, the card invariant, the
// hand limits and the score sums (driver/turn_checks); at every screen
// update, Player 1 at most 18 cards and every hand row at most 27; after the
// run, that no write fell outside the 80 x 25 screen; and that the game never
// runs two virtual hours without waiting for input. A failure prints what
// broke and the screen, and aborts.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "byte_source.h"
#include "driver/headless_game.h"
#include "driver/invariants.h"
#include "driver/turn_checks.h"
#include "flow/program.h"
#include "fuzz_target.h"

namespace kez::fuzz {
namespace {

// The longest the game may run without waiting for input before it counts
// as caught in a loop.
constexpr long quietLimitMilliseconds = 2L * 60 * 60 * 1000;

// The keys an action's value picks: the commands of play in both cases,
// the digits, Enter, F1, F2 (NUL and the scan code) and Quit.
constexpr std::array<std::string_view, 32> commandKeys = {
    "D", "P", "K", "Y", "N", "B", "G", "R", "X", "d", "p", "k", "y",  "n",        "b",        "g",
    "r", "x", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "\r", {"\0;", 2}, {"\0<", 2}, "Q"};

// Characters for the name: letters, digits, a blank, Backspace and one the
// name refuses.
constexpr std::string_view nameKeys = "AKZakz0159 \b-";

[[noreturn]] void fail(const std::string& what, const HeadlessPlatform& platform) {
  std::fprintf(stderr, "game fuzzer: %s\nThe screen shown:\n%s", what.c_str(),
               screenAsText(platform.presented).c_str());
  std::abort();
}

char yesNoOrEnter(std::uint8_t b) { return "yn\r"[b % 3]; }

// One round of the options screen's answers.
std::string optionAnswers(ByteSource& s, bool mayRefuse) {
  std::string keys;
  int nameLength = nextByte(s) % 13;
  for (int i = 0; i < nameLength; ++i) keys += nameKeys[nextByte(s) % nameKeys.size()];
  keys += '\r';
  std::uint8_t pause = nextByte(s) % 11;
  keys += pause == 10 ? '\r' : static_cast<char>('0' + pause);
  int digits = nextByte(s) % 7;
  for (int i = 0; i < digits; ++i) {
    int digit = nextByte(s) % 11;
    keys += digit == 10 ? '\b' : static_cast<char>('0' + digit);
  }
  keys += '\r';
  keys += yesNoOrEnter(nextByte(s));
  keys += yesNoOrEnter(nextByte(s));
  keys += mayRefuse && nextByte(s) % 8 == 0 ? 'n' : 'y';
  return keys;
}

// Scripts everything the options screen asks, as typed keys.
void scriptOptions(HeadlessPlatform& platform, ByteSource& s) {
  std::string first = optionAnswers(s, true);
  platform.typeKeys(first);
  if (first.back() == 'n') platform.typeKeys(optionAnswers(s, false));
  if (platform.pointerDriverPresent) platform.typeKeys((nextByte(s) & 1) != 0 ? "y" : "n");
}

// The row of a click: values 0-24 name rows 1-25, the rest rows 14-20 (the
// hand and the prompt), where most clicks mean something.
int clickRow(int value) { return value < 25 ? value + 1 : value - 11; }

// Scripts the next action from the bytes; nothing once they are used up.
void scriptAction(HeadlessPlatform& platform, const GameState& g, ByteSource& s) {
  platform.maxVirtualMilliseconds = platform.nowMilliseconds + quietLimitMilliseconds;
  if (!bytesLeft(s)) return;
  std::uint8_t selector = nextByte(s);
  int kind = selector & 7;
  int value = selector >> 3;
  bool clicksRead =
      g.mouseActive != no && platform.waitingFor != "a key to end a pause of 0 seconds";
  if ((kind == 5 || kind == 6) && !clicksRead) kind = 0;
  std::string command(commandKeys[static_cast<std::size_t>(value)]);
  switch (kind) {
    case 4: {  // any byte as a key, or NUL and any scan code
      std::uint8_t b = nextByte(s);
      if (value < 16 && b != 0) {
        platform.typeKey(std::string(1, static_cast<char>(b)));
      } else {
        platform.typeKey(extendedKey(b != 0 ? b : 59));
      }
      break;
    }
    case 5:  // a left click
      platform.click(clickRow(value), nextByte(s) % screenColumns + 1, leftButtonBit);
      break;
    case 6: {  // any buttons, clicked or only pressed (bit 3), or a move
      int column = nextByte(s) % screenColumns + 1;
      std::uint8_t buttons = nextByte(s);
      if ((buttons & 8) != 0) {
        platform.pressButtons(clickRow(value), column, buttons & 7);
      } else {
        platform.click(clickRow(value), column, buttons & 7);
      }
      break;
    }
    case 7: {  // a key now and another up to ten seconds later
      std::uint8_t later = nextByte(s);
      platform.typeKey(command);
      platform.typeKeyAt(platform.nowMilliseconds + 1 + (later >> 5) * 1500L,
                         std::string(commandKeys[later & 31]));
      break;
    }
    default:
      platform.typeKey(command);
      break;
  }
}

void playGame(ByteSource& s) {
  driver::HeadlessGame game;
  HeadlessPlatform& platform = game.platform;
  std::uint8_t first = nextByte(s);
  platform.pointerDriverPresent = (first & 1) != 0;
  int high = nextByte(s);
  int low = nextByte(s);
  platform.startSecondsSinceMidnight = ((first >> 1) << 16 | high << 8 | low) % 86400;
  platform.maxVirtualMilliseconds = quietLimitMilliseconds;
  scriptOptions(platform, s);
  platform.setIdleHandler([&](HeadlessPlatform& p) { scriptAction(p, game.g, s); });

  driver::TurnChecks checks;
  driver::attachTurnChecks(game, checks, [&](HeadlessPlatform& p, int) {
    if (!checks.violations.empty()) fail(checks.violations.front(), p);
  });
  platform.setPresentObserver([&](const ScreenSnapshot&) {
    if (!driver::handsWithinLimits(game.g)) fail(driver::handLimitViolations(game.g), platform);
  });

  HeadlessOutcome run = runHeadless(platform, [&] { programStart(game.g); });
  if (run.end == HeadlessEnd::pastTimeLimit) {
    fail("the game ran two virtual hours without waiting for input", platform);
  }
  if (game.g.console.clippedWrites != 0) {
    fail(std::to_string(game.g.console.clippedWrites) + " characters written outside the screen",
         platform);
  }
  std::string hands = driver::handLimitViolations(game.g);
  if (!hands.empty()) fail(hands, platform);
}

}  // namespace
}  // namespace kez::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kez::fuzz::ByteSource source{data, size, 0};
  kez::fuzz::playGame(source);
  return 0;
}
