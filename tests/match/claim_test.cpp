#include "match/claim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "match/card.h"
#include "match/turn_order.h"

namespace {

using claim::ClaimPosition;
using claim::Verdict;

// Seat A claims (the user); B, C, D in the clockwise cycle 0, 3, 2, 1 unless a case says.
ClaimPosition Position(std::vector<std::string> a, std::vector<std::string> b,
                       std::vector<std::string> c, std::vector<std::string> d, int turn = 0,
                       bool broken = true) {
  ClaimPosition position;
  position.hands = {std::move(a), std::move(b), std::move(c), std::move(d)};
  position.turn = turn;
  position.spadesBroken = broken;
  return position;
}

struct ClaimCase {
  const char* name;
  ClaimPosition position;
  Verdict verdict;
};

TEST(Claim, DecidesAgainstEveryPlayOfTheHiddenHands) {
  const std::vector<ClaimCase> cases = {
      {"top trumps hold", Position({"S13", "S12"}, {"H05", "H06"}, {"D02", "D03"}, {"C04", "C05"}),
       Verdict::kHolds},
      {"a hidden higher trump beats the claim",
       Position({"S12", "S11"}, {"S13", "H06"}, {"D02", "D03"}, {"C04", "C05"}), Verdict::kFails},
      {"a hidden higher card of the led suit beats it",
       Position({"H12"}, {"H13"}, {"D02"}, {"C04"}), Verdict::kFails},
      {"a void opponent's trump beats a side ace",
       Position({"H13", "H12"}, {"S02", "C09"}, {"D02", "D03"}, {"C04", "C05"}), Verdict::kFails},
      {"the trump is drawn first, then the side ace stands",
       Position({"S13", "H13"}, {"S02", "C09"}, {"D02", "D03"}, {"C04", "C05"}), Verdict::kHolds},
      {"partner's winners count for the side", Position({"H02"}, {"H03"}, {"H13"}, {"H04"}),
       Verdict::kHolds},
      {"spades not broken: a lone side card must lead and loses",
       Position({"S13", "C02"}, {"C05", "D04"}, {"D02", "D03"}, {"C04", "H05"}, 0, false),
       Verdict::kFails},
  };
  for (const ClaimCase& c : cases) {
    const claim::ClaimCheck check = claim::CheckClaim(c.position, 0);
    EXPECT_EQ(check.verdict, c.verdict) << c.name;
    EXPECT_EQ(check.tricks, static_cast<int>(c.position.hands[0].size())) << c.name;
  }
}

TEST(Claim, PartnerIsPlayedByItsOwnPlayerNotByTheClaimant) {
  // A draws partner's last trump with S13, then D02 is the only diamond left: holds.
  ClaimPosition position =
      Position({"S13", "D02"}, {"H13", "C03"}, {"S12", "H02"}, {"C05", "C06"}, 0, true);
  EXPECT_EQ(claim::CheckClaim(position, 0).verdict, Verdict::kHolds);
  // With a higher diamond at B, only partner trumping A's D02 lead saves the trick, and
  // partner may discard its heart instead: the claim must not rest on that.
  position.hands[1] = {"D13", "C03"};
  EXPECT_EQ(claim::CheckClaim(position, 0).verdict, Verdict::kFails);
}

TEST(Claim, SoloCountsOnlyTheClaimant) {
  ClaimPosition position = Position({"H02"}, {"H03"}, {"H13"}, {"H04"});
  position.partnership = false;
  EXPECT_EQ(claim::CheckClaim(position, 0).verdict, Verdict::kFails);
  position.hands[2] = {"H01"};
  EXPECT_EQ(claim::CheckClaim(position, 0).verdict, Verdict::kFails);  // D's four wins
  position.hands[0] = {"H13"};
  position.hands[2] = {"H01"};
  EXPECT_EQ(claim::CheckClaim(position, 0).verdict, Verdict::kHolds);
}

TEST(Claim, ReadsTheTrickInProgress) {
  // In the cycle 0, 3, 2, 1: D led H10, C played H12; B and then A are still to play.
  ClaimPosition position = Position({"H11", "S13"}, {"H13", "D04"}, {"C05"}, {"D03"}, 1);
  position.trick = {{"H10", 3}, {"H12", 2}};
  // B's ace of hearts takes this trick: the claim fails.
  EXPECT_EQ(claim::CheckClaim(position, 0).verdict, Verdict::kFails);
  // With the heart ace in A's hand instead, B must play a low heart and the side wins.
  position.hands[0] = {"H13", "S13"};
  position.hands[1] = {"H11", "D04"};
  const claim::ClaimCheck check = claim::CheckClaim(position, 0);
  EXPECT_EQ(check.verdict, Verdict::kHolds);
  EXPECT_EQ(check.tricks, 2);
}

TEST(Claim, ATableCardSeparatesTheClaimantsCards) {
  // C led H11 and B followed; A holds H12 and H10 with D's H09 still to come. With the jack
  // counted as gone the ten and queen would look alike, but only the ten leaves partner
  // the trick and the lead of its last club, which nobody can follow; after H12, A must
  // lead H10 into B's H13.
  ClaimPosition position = Position({"H12", "H10"}, {"H13"}, {"C05"}, {"H09", "D05"}, 0);
  position.trick = {{"H11", 2}, {"H03", 1}};
  const claim::ClaimCheck check = claim::CheckClaim(position, 0);
  EXPECT_EQ(check.verdict, Verdict::kHolds);
  EXPECT_EQ(check.tricks, 2);
  EXPECT_EQ(claim::ClaimingCard(position, 0), "H10");
}

TEST(Claim, RefusesPositionsThatCannotBeReal) {
  const std::vector<ClaimPosition> bad = {
      Position({"H13"}, {"H13"}, {"C02"}, {"D02"}),         // a card held twice
      Position({"H13"}, {"X99"}, {"C02"}, {"D02"}),         // not a card
      Position({"H13", "H12"}, {"H02"}, {"C02"}, {"D02"}),  // hands of unequal length
      Position({"H13"}, {"H02"}, {"C02"}, {"D02"}, 7),      // no such seat
  };
  for (const ClaimPosition& position : bad) {
    EXPECT_EQ(claim::CheckClaim(position, 0).verdict, Verdict::kUndecided);
    EXPECT_FALSE(claim::ClaimingCard(position, 0).has_value());
  }
  EXPECT_EQ(claim::CheckClaim(Position({}, {}, {}, {}), 0).verdict, Verdict::kUndecided);
}

TEST(Claim, GivesUpPastItsBudgetInsteadOfGuessing) {
  // A full round of thirteen cards each: the side holds every spade, so the claim may
  // well hold, but a budget of ten nodes cannot prove it.
  ClaimPosition position = Position(
      {"S13", "S12", "S11", "S10", "S09", "S08", "S07", "S06", "S05", "S04", "S03", "S02", "S01"},
      {"H13", "H12", "H11", "H10", "H09", "H08", "H07", "H06", "H05", "H04", "H03", "H02", "H01"},
      {"D13", "D12", "D11", "D10", "D09", "D08", "D07", "D06", "D05", "D04", "D03", "D02", "D01"},
      {"C13", "C12", "C11", "C10", "C09", "C08", "C07", "C06", "C05", "C04", "C03", "C02", "C01"});
  EXPECT_EQ(claim::CheckClaim(position, 0, 10).verdict, Verdict::kUndecided);
  const claim::ClaimCheck full = claim::CheckClaim(position, 0);
  EXPECT_EQ(full.verdict, Verdict::kHolds);
  EXPECT_EQ(full.tricks, 13);
  EXPECT_EQ(claim::ClaimingCard(position, 0).value().substr(0, 1), "S");
}

// A plain search over the table's own name-based rules, with no runs and no memory: slow,
// but written apart from the solver, so the two agreeing on many random endings says the
// solver's shortcuts lose nothing.
bool PlainHolds(std::array<std::vector<std::string>, 4> hands, trick_rules::Trick trick, int turn,
                bool broken, const std::array<int, 4>& cycle, bool partnership, int claimant) {
  if (trick.playCount() == 4) {
    const int winner = trick_rules::PickWinnerCard(trick)->seat;
    if (partnership ? winner % 2 != claimant % 2 : winner != claimant)
      return false;
    if (hands[0].empty() && hands[1].empty() && hands[2].empty() && hands[3].empty())
      return true;
    return PlainHolds(hands, trick_rules::Trick{}, winner, broken, cycle, partnership, claimant);
  }
  std::vector<std::string>& hand = hands[static_cast<std::size_t>(turn)];
  const std::vector<std::string> choices = hand;
  const bool mine = turn == claimant;
  for (const std::string& card : choices) {
    if (!trick_rules::RefusalReason(hand, trick.playCount(), trick.chosenSuit, broken, card)
             .empty()) {
      continue;
    }
    auto nextHands = hands;
    auto& nextHand = nextHands[static_cast<std::size_t>(turn)];
    nextHand.erase(std::find(nextHand.begin(), nextHand.end(), card));
    trick_rules::Trick next = trick;
    trick_rules::RecordCard(next, card, turn);
    const bool nextBroken = broken || trick_rules::ThrowBreaksSpades(next, broken);
    const bool holds = PlainHolds(nextHands, next, turn_order::NextInCycle(cycle, turn), nextBroken,
                                  cycle, partnership, claimant);
    if (mine && holds)
      return true;
    if (!mine && !holds)
      return false;
  }
  return !mine;
}

TEST(Claim, AgreesWithAPlainSearchOnRandomEndings) {
  std::mt19937 random(20270103);
  int holding = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<std::string> deck;
    for (std::string_view suit : cards::kSuitLetters) {
      for (int rank = 1; rank <= cards::kRanks; ++rank)
        deck.push_back(cards::CardName(suit, rank));
    }
    std::shuffle(deck.begin(), deck.end(), random);
    const int size = 1 + static_cast<int>(random() % 4);
    ClaimPosition position;
    for (int seat = 0; seat < 4; ++seat) {
      for (int i = 0; i < size; ++i) {
        position.hands[static_cast<std::size_t>(seat)].push_back(deck.back());
        deck.pop_back();
      }
    }
    position.spadesBroken = random() % 2 == 0;
    position.partnership = random() % 3 != 0;
    position.cycle =
        random() % 2 == 0 ? turn_order::kClockWiseTurn : turn_order::kAnticlockWiseTurn;
    position.turn = static_cast<int>(random() % 4);
    const int claimant = static_cast<int>(random() % 4);
    const bool plain =
        PlainHolds(position.hands, trick_rules::Trick{}, position.turn, position.spadesBroken,
                   position.cycle, position.partnership, claimant);
    const claim::ClaimCheck check = claim::CheckClaim(position, claimant);
    ASSERT_NE(check.verdict, Verdict::kUndecided) << "round " << round;
    EXPECT_EQ(check.holds(), plain) << "round " << round;
    holding += plain ? 1 : 0;
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(holding, 20);
  EXPECT_LT(holding, 380);
}

}  // namespace
