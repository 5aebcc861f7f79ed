/*
 * Checks how a card number becomes a colour, text colour and face, what the full deck holds, and
 * how a shuffle fills the stock. decodeCard is checked both through the value it returns and
 * through the decoded fields it leaves in the GameState, while cardFacts takes only the card. The
 * shuffle tests run on a HeadlessGame built from a seed.
 */
#include "cards/model/card.h"

#include <gtest/gtest.h>

#include <map>

#include "cards/model/piles.h"
#include "driver/headless_game.h"
#include "driver/invariants.h"

namespace kez {
namespace {

struct DecodeCase {
  CardId card;
  int color;
  int textColor;
  int face;
};

TEST(DecodeCard, ColourTextColourAndFaceOfEveryKindOfPosition) {
  // Each colour takes 25 numbers in a row: card 50 is the last of green, 25 places after blue's
  // last card 25, and so has the same face, 24. The rows sit at the edges where a colour or face
  // changes.
  const DecodeCase cases[] = {
      {1, blue, 11, 1},   {10, blue, 11, 0},  {11, blue, 11, 1},   {19, blue, 11, 9},
      {20, blue, 11, 20}, {21, blue, 11, 20}, {22, blue, 11, 22},  {23, blue, 11, 22},
      {24, blue, 11, 24}, {25, blue, 11, 24}, {26, green, 10, 1},  {50, green, 10, 24},
      {51, red, 4, 1},    {75, red, 4, 24},   {76, yellow, 14, 1}, {100, yellow, 14, 24},
      {101, wild, 0, 26}, {104, wild, 0, 26}, {105, wild, 0, 27},  {108, wild, 0, 27},
  };
  GameState g;
  for (const DecodeCase& c : cases) {
    DecodedCard d = decodeCard(g, c.card);
    EXPECT_EQ(d.color, c.color) << "card " << c.card;
    EXPECT_EQ(d.textColor, c.textColor) << "card " << c.card;
    EXPECT_EQ(d.face, c.face) << "card " << c.card;
    EXPECT_EQ(g.decodedCard, c.card);
    EXPECT_EQ(g.decodedColor, c.color);
    EXPECT_EQ(g.decodedTextColor, c.textColor);
    EXPECT_EQ(g.decodedFace, c.face);
  }
}

TEST(DecodeCard, NoCardKeepsThePreviousColourAndHasNoFace) {
  GameState g;
  // Gives the decoded fields a known colour first, so that red and 4 below can only be left over
  // from this call.
  decodeCard(g, 60);  // a red card
  for (CardId outside : {0, -5, 109, 1000}) {
    DecodedCard d = decodeCard(g, outside);
    EXPECT_EQ(g.decodedFace, -1);
    EXPECT_EQ(g.decodedColor, red);
    EXPECT_EQ(g.decodedTextColor, 4);
    EXPECT_EQ(d.color, red);
    EXPECT_EQ(g.decodedCard, outside);
  }
}

TEST(Deck, HoldsTheRightNumberOfEachFace) {
  std::map<int, int> faces;
  std::map<int, int> colours;
  for (CardId card = 1; card <= deckSize; ++card) {
    ++faces[cardFacts(card).face];
    ++colours[cardFacts(card).color];
  }
  // One 0 per colour makes 4, and two of each other coloured face makes 8. A colour is then 1 + 18
  // + 6 = 25 cards.
  EXPECT_EQ(faces[0], 4);
  for (int face = 1; face <= 9; ++face) EXPECT_EQ(faces[face], 8) << face;
  EXPECT_EQ(faces[20], 8);
  EXPECT_EQ(faces[22], 8);
  EXPECT_EQ(faces[24], 8);
  EXPECT_EQ(faces[26], 4);
  EXPECT_EQ(faces[27], 4);
  for (int colour = 1; colour <= 4; ++colour) EXPECT_EQ(colours[colour], 25);
  EXPECT_EQ(colours[5], 8);
}

TEST(ShuffleStock, PlacesEveryCardOnceAndLeavesDiscardAndHands) {
  driver::HeadlessGame game(7);
  GameState& g = game.g;
  g.discardCount = 0;
  g.hands[1][1] = 42;
  for (int round = 0; round < 50; ++round) {
    shuffleStock(g);
    EXPECT_EQ(g.stockCount, 108);
    EXPECT_EQ(driver::cardInvariantViolations(g), "");
  }
  EXPECT_EQ(g.hands[1][1], 42);
}

TEST(ShuffleStock, DifferentSeedsGiveDifferentOrdersAndTheSameSeedTheSame) {
  driver::HeadlessGame a(1), b(1), c(2);
  shuffleStock(a.g);
  shuffleStock(b.g);
  shuffleStock(c.g);
  EXPECT_EQ(a.g.stock, b.g.stock);
  EXPECT_NE(a.g.stock, c.g.stock);
}

TEST(ShuffleStock, EveryCardCanLandOnTopAndBottom) {
  // Over many shuffles each card should reach both ends; a biased index
  // computation (an off-by-one in 1 + 108u) would leave a card out.
  driver::HeadlessGame game(3);
  std::map<int, int> tops, bottoms;
  // Each card is expected about 185 times at either end (20000 / 108), so one that never appears
  // points to the index and not to chance.
  for (int round = 0; round < 20000; ++round) {
    shuffleStock(game.g);
    ++tops[game.g.stock[108]];
    ++bottoms[game.g.stock[1]];
  }
  EXPECT_EQ(tops.size(), 108u);
  EXPECT_EQ(bottoms.size(), 108u);
}

}  // namespace
}  // namespace kez
