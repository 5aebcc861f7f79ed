#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "cards/model/card.h"
#include "support/computer_table.h"

namespace kez {
namespace {

using test::cardOf;

CardId B(int face, int copy = 1) { return cardOf(blue, face, copy); }
CardId G(int face, int copy = 1) { return cardOf(green, face, copy); }
CardId R(int face, int copy = 1) { return cardOf(red, face, copy); }
CardId Y(int face, int copy = 1) { return cardOf(yellow, face, copy); }
CardId W(int copy = 1) { return cardOf(wild, wildFace, copy); }
CardId W4(int copy = 1) { return cardOf(wild, wildDrawFourFace, copy); }

struct StrategyCase {
  const char* what;
  std::vector<CardId> hand;
  CardId top;
  int named;       // chosenColor in force before the turn
  CardId laid;     // the card expected on top of the discard pile afterwards
  int colorNamed;  // chosenColor afterwards
};

// clang-format off
const StrategyCase strategyCases[] = {
    // what, then the hand, the top card, the colour named before the turn, the card laid and the
    // colour named after it
    // hand                                                     top             named  laid            named after
    {"Wild on top, Red named, best Blue: the Wild goes before the Red 5 and names Blue",
     {B(1), B(2), B(3), R(5), W()},                             W(2),           red,   W(),            blue},
    {"Wild Draw Four on top, Green named, best Yellow: lays the Wild Draw Four over its Greens",
     {G(3), G(7), Y(1), Y(2), Y(4), W4()},                      W4(2),          green, W4(),           yellow},
    {"Wild Draw Four on top, Green named, best Green: its highest Green",
     {G(3), G(7), G(9), Y(1), W4()},                            W4(2),          green, G(9),           0},
    {"best colour tie of Blue and Red names Blue",
     {B(1), B(2), B(3), R(1), R(2), R(3), W()},                 Y(8),           0,     W(),            blue},
    {"the colour named for a Wild counts the hand without the Wild",
     {G(1), W()},                                               R(5),           0,     W(),            green},
    {"Skip before Reverse, Draw Two and numbers",
     {R(9), R(drawTwoFace), R(reverseFace), R(skipFace), B(1)}, R(4),           0,     R(skipFace),    0},
    {"Reverse before Draw Two",
     {R(9), R(drawTwoFace), R(reverseFace)},                    R(4),           0,     R(reverseFace), 0},
    {"Draw Two before the numbers",
     {R(9), R(drawTwoFace), R(0)},                              R(4),           0,     R(drawTwoFace), 0},
    {"the highest number, 9 before 0",
     {R(0), R(9), R(2)},                                        R(4),           0,     R(9),           0},
    {"switches to its best colour through a card of equal face",
     {R(1), B(7), B(2), B(3)},                                  R(7),           0,     B(7),           0},
    {"a word card matches a word card of another colour",
     {R(drawTwoFace), R(1), R(2), B(5)},                        G(drawTwoFace), 0,     R(drawTwoFace), 0},
    {"Yellow before Red among equal faces",
     {B(1), B(2), B(3), R(8), Y(8)},                            G(8),           0,     Y(8),           0},
    {"Red before Green among equal faces",
     {B(1), B(2), B(3), G(4), R(4)},                            Y(4),           0,     R(4),           0},
    {"Green before Blue among equal faces",
     {Y(1), Y(2), Y(3), B(6), G(6)},                            R(6),           0,     G(6),           0},
    {"with nothing else to lay, a Wild Draw Four before a Wild",
     {B(1), W(), W4()},                                         R(5),           0,     W4(),           blue},
    {"a coloured match before any wild card",
     {B(1), R(2), W(), W4()},                                   R(5),           0,     R(2),           0},
};
// clang-format on

TEST(ComputerStrategy, CardAndColourChosen) {
  for (const StrategyCase& c : strategyCases) {
    SCOPED_TRACE(c.what);
    test::ComputerTable table;
    test::Position p;
    p.hands[2] = c.hand;
    p.top = c.top;
    p.chosenColor = c.named;
    table.setUp(p);
    table.playTurn(2);
    const GameState& g = table.g;
    EXPECT_EQ(g.discardPile[g.discardCount], c.laid);
    EXPECT_EQ(g.discardCount, 2);
    EXPECT_EQ(g.chosenColor, c.colorNamed);
    EXPECT_EQ(g.handCount2, static_cast<int>(c.hand.size()) - 1);
    for (int i = 1; i <= g.handCount2; ++i) EXPECT_NE(g.hands[2][i], c.laid);
  }
}

// With only wild cards held there is no colour to count: the colour named is
// drawn at random, each about a quarter of the time.
TEST(ComputerStrategy, WildCardsOnlyNameEachColourAboutEquallyOften) {
  constexpr int games = 400;
  std::array<int, 5> named{};
  for (int seed = 1; seed <= games; ++seed) {
    test::ComputerTable table(static_cast<std::uint64_t>(seed));
    test::Position p;
    p.hands[2] = {W(1), W4(1)};
    p.top = R(5);
    table.setUp(p);
    table.playTurn(2);
    ASSERT_EQ(table.g.discardPile[table.g.discardCount], W4(1));
    ASSERT_GE(table.g.chosenColor, blue);
    ASSERT_LE(table.g.chosenColor, yellow);
    ++named[static_cast<std::size_t>(table.g.chosenColor)];
  }
  for (int color = blue; color <= yellow; ++color) {
    EXPECT_GT(named[static_cast<std::size_t>(color)], games / 4 - 40) << colorWord(color);
    EXPECT_LT(named[static_cast<std::size_t>(color)], games / 4 + 40) << colorWord(color);
  }
}

}  // namespace
}  // namespace kez
