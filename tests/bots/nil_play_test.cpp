/*
 * Checks the cards a seat throws when it has bid zero, mostly through the bots' dispatch. A table
 * of positions goes to ExpectBotPlays, which compares the card and also fails if a random draw was
 * taken. Two helpers of the Nil play are then called directly on short lists of cards.
 */
#include "bots/nil_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/card_choice.h"
#include "tests/bots/bot_position.h"

// Seat B bids Nil in every case; the Nil play draws nothing, so no case scripts a draw.

namespace {

constexpr std::array<int, 4> kSeatBNil = {3, 0, 3, 3};

TEST(BotPlayNil, StaysUnderTheWinnerAndShedsHighCards) {
  // Rank numbers run one below the card's face, so 08 is the nine, and 11, 12 and 13 are queen,
  // king and ace. In the case with spades led and no spade held, the lowest cards by suit are H02,
  // C07 and D10, and the highest of these is D10, so H13 stays in the hand.
  const std::vector<BotCase> cases = {
      {.name = "following hearts under the queen: the highest heart below it",
       .hand = {"H09", "H13", "C02"},
       .trick = {{"H05", 0}, {"H11", 3}},
       .expected = "H09"},
      {.name = "only the king and the ace over the queen: the king, taking the lead",
       .hand = {"H12", "H13"},
       .trick = {{"H05", 0}, {"H11", 3}},
       .expected = "H12"},
      {.name = "hearts already trumped: the highest heart",
       .hand = {"H03", "H10", "S01"},
       .trick = {{"H05", 0}, {"S02", 3}, {"H07", 2}},
       .expected = "H10"},
      {.name = "void, not trumped: the highest side card",
       .hand = {"S05", "H12", "D03"},
       .trick = {{"C05", 0}},
       .expected = "H12"},
      {.name = "void, not trumped, equal ranks: the diamond over the heart",
       .hand = {"S05", "H10", "D10"},
       .trick = {{"C05", 0}},
       .expected = "D10"},
      {.name = "void, not trumped, equal ranks: the heart over the club",
       .hand = {"S05", "C10", "H10"},
       .trick = {{"D05", 0}},
       .expected = "H10"},
      {.name = "void, only spades: the lowest spade",
       .hand = {"S11", "S05"},
       .trick = {{"H05", 0}},
       .expected = "S05"},
      {.name = "void, trumped with the nine of spades: the highest spade under it",
       .hand = {"S03", "S10", "C12"},
       .trick = {{"H05", 0}, {"S08", 3}, {"H07", 2}},
       .expected = "S03"},
      {.name = "void, trumped below every spade held: sheds a side card",
       .hand = {"S03", "S10", "C12"},
       .trick = {{"H05", 0}, {"S01", 3}, {"H07", 2}},
       .expected = "C12"},
      {.name = "leading: the lowest side card, clubs before diamonds on equal ranks",
       .hand = {"H05", "D03", "C03", "S01"},
       .expected = "C03"},
      {.name = "leading with only spades: the lowest spade",
       .hand = {"S07", "S02"},
       .expected = "S02"},
      {.name = "spades led, no spade: the highest of the lowest side cards",
       .hand = {"H02", "H13", "C07", "C09", "D10"},
       .trick = {{"S05", 0}},
       .expected = "D10"},
      {.name = "spades led: the highest spade under the winner",
       .hand = {"S03", "S12", "S05"},
       .trick = {{"S10", 0}},
       .expected = "S05"},
      {.name = "spades led, every spade above the winner: the lowest",
       .hand = {"S12", "S11"},
       .trick = {{"S10", 0}},
       .expected = "S11"},
      {.name = "a failed Nil at the relaxed difficulty plays the same, without a draw",
       .hand = {"H09", "H13", "C02"},
       .trick = {{"H05", 0}, {"H11", 3}},
       .points = {0, 2, 0, 0},
       .diff = "relax",
       .expected = "H09"},
  };
  for (BotCase c : cases) {
    // The loop copies each case because the table is const; the zero at index 1 matches BotCase's
    // default seat.
    c.bids = kSeatBNil;
    ExpectBotPlays(c);
  }
}

// The number limits the rank: with 9 the choice from 03, 08 and 11 is 08. When no card is low
// enough the lowest is returned, and an empty list gives an empty name.
TEST(PickHighestLow, FallsBackToTheLowestCard) {
  EXPECT_EQ(bots::PickHighestLow({"H03", "H08", "H11"}, 9), "H08");
  EXPECT_EQ(bots::PickHighestLow({"H03", "H08", "H11"}, 0), "H03");
  EXPECT_EQ(bots::PickHighestLow({"H10", "H11"}, 9), "H10");
  EXPECT_EQ(bots::PickHighestLow({}, 9), "");
}

// The lowest card decides and must be strictly below the winner: 02 against 5 is true, 05 against
// 5 is false, and S12 changes neither.
TEST(SpadesControlNil, ComparesTheLowestCardWithTheWinner) {
  EXPECT_TRUE(bots::SpadesControlNil({"S02", "S12"}, 5));
  EXPECT_FALSE(bots::SpadesControlNil({"S05", "S12"}, 5));
  EXPECT_FALSE(bots::SpadesControlNil({}, 5));
}

}  // namespace
