#include "match/trick_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace {

using trick_rules::ThrowColouring;
using trick_rules::Trick;
using trick_rules::TrickCard;
using Suits = std::vector<std::string>;

// The order of the suits matters: the expected lists are compared as vectors, so PermittedSuits
// must return H, D, C, S in this order.
const Suits kAllSuits = {"H", "D", "C", "S"};
const Suits kNoSpades = {"H", "D", "C"};

// Plays the cards into a fresh trick the way the throws do, card by card.
Trick Played(const std::vector<TrickCard>& cards) {
  Trick trick;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. A refused card is reported by its name and the remaining cards are still played.
  for (const TrickCard& played : cards)
    EXPECT_TRUE(trick_rules::RecordCard(trick, played.card, played.seat)) << played.card;
  return trick;
}

struct PermittedCase {
  const char* name;
  std::vector<std::string> hand;
  // Cards already in the trick: 0 means the hand leads, and chosenSuit is then empty.
  int playCount;
  std::string chosenSuit;
  bool spadesBroken;
  Suits expected;
};

// A hand that holds the led suit must follow it, even when spades are broken; a hand without it
// may play every suit. A leader may not open with spades until they are broken, unless the hand
// has nothing else: {S01, S13} gets all four suits, while {H04, S09, S12} gets H, D and C,
// although it holds neither of the last two.
TEST(TrickRules, PermittedSuitsFollowSuitAndGuardTheSpadeLead) {
  const std::vector<PermittedCase> cases = {
      {"hearts led, holds hearts and spades", {"H03", "S05", "H10", "S11"}, 1, "H", false, {"H"}},
      {"hearts led, no heart", {"D03", "C05", "S02"}, 2, "H", false, kAllSuits},
      {"diamonds led, holds one", {"D13", "S02"}, 3, "D", false, {"D"}},
      {"clubs led, holds a club, spades broken", {"C02", "H09"}, 1, "C", true, {"C"}},
      {"spades led, holds a spade", {"H04", "S01"}, 1, "S", false, {"S"}},
      {"spades led, no spade", {"H04", "C07"}, 1, "S", false, kAllSuits},
      {"lead, not broken, mixed hand", {"H03", "C05", "S11"}, 0, "", false, kNoSpades},
      {"lead, not broken, only spades", {"S01", "S13"}, 0, "", false, kAllSuits},
      {"lead, not broken, hearts and spades", {"H04", "S09", "S12"}, 0, "", false, kNoSpades},
      {"lead, broken", {"H03", "S11"}, 0, "", true, kAllSuits},
  };
  for (const PermittedCase& c : cases) {
    EXPECT_EQ(trick_rules::PermittedSuits(c.hand, c.playCount, c.chosenSuit, c.spadesBroken),
              c.expected)
        << c.name;
  }
}

TEST(TrickRules, SpadesLedAnyTimeLiftsOnlyTheWaitForBrokenSpades) {
  using trick_rules::SpadeLead;
  const std::vector<std::string> mixed = {"H03", "C05", "S11"};
  EXPECT_EQ(trick_rules::PermittedSuits(mixed, 0, "", false, SpadeLead::kAnyTime), kAllSuits);
  EXPECT_EQ(trick_rules::RefusalReason(mixed, 0, "", false, "S11", SpadeLead::kAnyTime), "");
  EXPECT_EQ(trick_rules::RefusalReason(mixed, 0, "", false, "S11"), "Spades are not broken yet");
  // Following suit is no part of the rule.
  EXPECT_EQ(trick_rules::PermittedSuits(mixed, 1, "H", false, SpadeLead::kAnyTime), Suits{"H"});
  EXPECT_EQ(trick_rules::RefusalReason(mixed, 1, "H", false, "S11", SpadeLead::kAnyTime),
            "Follow suit: hearts");
  constexpr unsigned kHeartsAndSpades = (1u << 2) | (1u << trick_rules::kSpadeIndex);
  EXPECT_EQ(trick_rules::PermittedSuitSet(kHeartsAndSpades, true, -1, false, SpadeLead::kAnyTime),
            0xFu);
  EXPECT_EQ(trick_rules::PermittedSuitSet(kHeartsAndSpades, true, -1, false), 0x7u);
}

struct ColourCase {
  const char* name;
  // The trick before the throw. The card itself is not recorded yet when CardColorChange is asked
  // about it.
  std::vector<TrickCard> before;
  std::string card;
  ThrowColouring expected;
};

// With H05 led and S09 on top, S02 is a trump that loses and fades, S10 takes the lead, and a late
// H13 fades because it follows suit but cannot beat a trump. A card that is neither of the led
// suit nor a spade never had a chance and turns grey at once.
TEST(TrickRules, CardColorChangeLeavesOnlyTheBestCardInFullColour) {
  const std::vector<ColourCase> cases = {
      {"the lead", {}, "H05", ThrowColouring::kNone},
      {"discard of a third suit", {{"H05", 0}}, "D13", ThrowColouring::kGreyAtOnce},
      {"beaten card of the led suit", {{"H12", 0}}, "H05", ThrowColouring::kFadeToGrey},
      {"higher card of the led suit", {{"H05", 0}}, "H12", ThrowColouring::kTakesLead},
      {"first spade on hearts", {{"H05", 0}, {"H12", 3}}, "S01", ThrowColouring::kTakesLead},
      {"lower spade over a trump", {{"H05", 0}, {"S09", 3}}, "S02", ThrowColouring::kFadeToGrey},
      {"higher spade over a trump", {{"H05", 0}, {"S09", 3}}, "S10", ThrowColouring::kTakesLead},
      {"led suit after a trump", {{"H05", 0}, {"S01", 3}}, "H13", ThrowColouring::kFadeToGrey},
      {"discard after a trump", {{"H05", 0}, {"S01", 3}}, "C13", ThrowColouring::kGreyAtOnce},
      {"higher spade on spades", {{"S03", 1}}, "S11", ThrowColouring::kTakesLead},
      {"lower spade on spades", {{"S03", 1}, {"S11", 0}}, "S04", ThrowColouring::kFadeToGrey},
      {"side card on spades", {{"S03", 1}}, "H13", ThrowColouring::kGreyAtOnce},
  };
  for (const ColourCase& c : cases)
    EXPECT_EQ(trick_rules::CardColorChange(Played(c.before), c.card), c.expected) << c.name;
}

struct BreakCase {
  const char* name;
  std::vector<TrickCard> cards;  // the throw under test is the last
  bool spadesBroken;
  bool expected;
};

// Here the throw is already part of the trick. The answer depends on the flag passed in and not on
// earlier trumps of the same trick, so a second trump still gives true while the flag is false. A
// spade that follows a spade lead gives false, since the lead is the throw that breaks them.
TEST(TrickRules, SpadesBreakByATrumpOrBySpadeLead) {
  const std::vector<BreakCase> cases = {
      {"trump on hearts", {{"H05", 0}, {"S02", 3}}, false, true},
      {"second trump on the same trick", {{"H05", 0}, {"S02", 3}, {"S09", 2}}, false, true},
      {"spade lead", {{"S05", 1}}, false, true},
      {"spade lead once broken", {{"S05", 1}}, true, false},
      {"trump once broken", {{"H05", 0}, {"S02", 3}}, true, false},
      {"side lead", {{"H05", 0}}, false, false},
      {"follow in the led suit", {{"H05", 0}, {"H08", 3}}, false, false},
      {"discard of a third suit", {{"H05", 0}, {"C08", 3}}, false, false},
      {"spade following a spade lead", {{"S05", 1}, {"S08", 0}}, false, false},
  };
  for (const BreakCase& c : cases)
    EXPECT_EQ(trick_rules::ThrowBreaksSpades(Played(c.cards), c.spadesBroken), c.expected)
        << c.name;
}

// An empty trick and a trick led in spades both give false, however many spades lie in it.
TEST(TrickRules, SpadesTurnResultOnlyForATrumpedSideSuit) {
  EXPECT_FALSE(trick_rules::SpadesTurnResult(Trick{}));
  EXPECT_FALSE(trick_rules::SpadesTurnResult(Played({{"H05", 0}, {"H13", 1}})));
  EXPECT_TRUE(trick_rules::SpadesTurnResult(Played({{"H05", 0}, {"S01", 1}})));
  EXPECT_FALSE(trick_rules::SpadesTurnResult(Played({{"S05", 0}, {"S01", 1}})));
}

struct WinnerCase {
  const char* name;
  std::vector<TrickCard> cards;
  std::string winnerCard;
  // The winning seat as text; cardIndex below is the place in the order of play, counted from 0,
  // and not a seat.
  std::string lastWinner;
  std::size_t cardIndex;
};

// Traced for the trick H05, S02, H13, S09: S02 takes the lead as the first trump, H13 cannot win
// it back, and S09 beats the 2. The winner is S09 at index 3, thrown by seat 2.
TEST(TrickRules, PickWinnerCardNamesTheBestCardAndItsSeat) {
  const std::vector<WinnerCase> cases = {
      {"highest of the led suit", {{"H05", 0}, {"H12", 3}, {"D13", 2}, {"H02", 1}}, "H12", "3", 1},
      {"the highest trump; a later ace of the led suit changes nothing",
       {{"H05", 1}, {"S02", 0}, {"H13", 3}, {"S09", 2}},
       "S09",
       "2",
       3},
      {"spades led: highest spade",
       {{"S03", 2}, {"H13", 1}, {"S11", 0}, {"C13", 3}},
       "S11",
       "0",
       2},
      {"nobody follows clubs: the leader",
       {{"C04", 3}, {"D13", 2}, {"H13", 1}, {"D02", 0}},
       "C04",
       "3",
       0},
      {"rank 9 of a side suit", {{"H03", 0}, {"H09", 1}, {"D13", 2}, {"C02", 3}}, "H09", "1", 1},
      {"rank 9 of spades", {{"D03", 2}, {"S09", 1}, {"S04", 0}, {"D12", 3}}, "S09", "1", 1},
      {"a low first trump beats the led suit's ace",
       {{"D13", 0}, {"S01", 3}, {"D12", 2}, {"C13", 1}},
       "S01",
       "3",
       1},
  };
  for (const WinnerCase& c : cases) {
    const Trick trick = Played(c.cards);
    const auto winner = trick_rules::PickWinnerCard(trick);
    ASSERT_TRUE(winner.has_value()) << c.name;
    EXPECT_EQ(winner->winnerCard, c.winnerCard) << c.name;
    EXPECT_EQ(winner->lastWinner, c.lastWinner) << c.name;
    EXPECT_EQ(winner->seat, std::stoi(c.lastWinner)) << c.name;
    EXPECT_EQ(winner->cardIndex, c.cardIndex) << c.name;
    // The index must lead back to the winning card in the trick as it was recorded.
    EXPECT_EQ(trick.cards[winner->cardIndex].card, c.winnerCard) << c.name;
  }
}

// highest holds only the rank of the card that is winning, so it can fall: it goes from 12 to 2
// when a trump takes over. chosenSuit stays the suit of the first card throughout.
TEST(TrickRules, RecordCardKeepsTheLedSuitAndTheRunningBest) {
  Trick trick;
  ASSERT_TRUE(trick_rules::RecordCard(trick, "H05", 2));
  EXPECT_EQ(trick.chosenSuit, "H");
  EXPECT_EQ(trick.highest, 5);
  EXPECT_EQ(trick.highestPlayer, "2");

  ASSERT_TRUE(trick_rules::RecordCard(trick, "H12", 1));
  EXPECT_EQ(trick.highest, 12);
  EXPECT_EQ(trick.highestPlayer, "1");

  // The first trump takes the lead even though its rank is lower.
  ASSERT_TRUE(trick_rules::RecordCard(trick, "S02", 0));
  EXPECT_EQ(trick.chosenSuit, "H");
  EXPECT_EQ(trick.highest, 2);
  EXPECT_EQ(trick.highestPlayer, "0");

  // A higher heart after the trump cannot take it back.
  ASSERT_TRUE(trick_rules::RecordCard(trick, "H13", 3));
  EXPECT_EQ(trick.highest, 2);
  EXPECT_EQ(trick.highestPlayer, "0");
  EXPECT_EQ(trick.playCount(), 4);
}

TEST(TrickRules, RecordCardRefusesBadThrowsAndLogs) {
  Log::Clear();
  Trick trick = Played({{"H05", 0}, {"H06", 1}, {"H07", 2}, {"H08", 3}});
  const Trick before = trick;
  EXPECT_FALSE(trick_rules::RecordCard(trick, "H09", 0));  // a fifth card
  EXPECT_FALSE(trick_rules::RecordCard(trick, "UNCard", 1));
  EXPECT_FALSE(trick_rules::RecordCard(trick, "H14", 1));
  // A refused card must leave the trick as it was, both the count and the running best.
  EXPECT_EQ(trick.playCount(), before.playCount());
  EXPECT_EQ(trick.highest, before.highest);

  Trick fresh;
  // Seats run from 0 to 3. The refused card would have been the lead, so it must not set the led
  // suit either.
  EXPECT_FALSE(trick_rules::RecordCard(fresh, "H05", 4));
  EXPECT_TRUE(fresh.chosenSuit.empty());
  // One line for each of the four refusals above.
  EXPECT_EQ(Log::Count("trick:"), 4);
}

TEST(TrickRules, PickWinnerCardGivesNoWinnerForAStateThatNamesNoCardOfTheTrick) {
  Log::Clear();
  Trick trick = Played({{"H05", 0}, {"H12", 3}, {"D13", 2}, {"H02", 1}});
  // The running best and the list of cards now disagree, and the answer must be no winner rather
  // than a card picked by guesswork.
  trick.highest = 9;  // no H09 in the trick
  EXPECT_FALSE(trick_rules::PickWinnerCard(trick).has_value());
  EXPECT_FALSE(trick_rules::PickWinnerCard(Trick{}).has_value());
  EXPECT_EQ(Log::Count("trick: no winner"), 2);
}

}  // namespace
