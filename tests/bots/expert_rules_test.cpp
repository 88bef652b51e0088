#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/expert_player.h"
#include "match/house_rules.h"
#include "match/trick_rules.h"

// The expert under the house rules: it bids and plays to the rules in force.
namespace {

using trick_rules::TrickCard;

std::vector<std::string> Cards(std::initializer_list<const char*> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

house_rules::HouseRules Rules(std::string_view list) {
  house_rules::HouseRules rules;
  std::string error;
  EXPECT_TRUE(house_rules::ParseRuleList(list, rules, error)) << error;
  return rules;
}

// Eleven tricks played in the order 0, 1, 2, 3 (seat 2 void in clubs from the start, so
// spades break on the first trick); team A (0, 2) took six, team B (1, 3) five. Then seat 0
// leads H04, seat 1 plays H05 and seat 2 H06 to the twelfth trick; seat 3 is last with the
// ace and the two of hearts, and the three lowest spades are the others' last cards.
expert::SeatView LastToPlayWithTheAceOfHearts() {
  expert::SeatView view;
  view.seat = 3;
  view.flow = "anticlock";  // 0, 1, 2, 3
  view.firstSeat = 0;
  view.hand = Cards({"H13", "H01"});
  view.bids = {2, 3, 2, 2};
  view.totals.teamAScore = 100;
  view.totals.teamBScore = 100;
  const std::vector<std::vector<const char*>> tricks = {
      {"C01", "C02", "S04", "C03"}, {"S05", "S06", "S07", "S08"}, {"S09", "S10", "S11", "S12"},
      {"C04", "C05", "S13", "C06"}, {"D01", "D02", "D03", "D04"}, {"D05", "D06", "D07", "D13"},
      {"C07", "C08", "D08", "C13"}, {"H02", "H03", "H12", "H07"}, {"D12", "D09", "D10", "D11"},
      {"C09", "H08", "C10", "C12"}, {"C11", "H09", "H10", "H11"}, {"H04", "H05", "H06"}};
  // Each trick's leader: the first bidder, then each trick's winner.
  const std::vector<int> leaders = {0, 2, 1, 0, 2, 1, 0, 3, 1, 1, 0, 0};
  for (std::size_t t = 0; t < tricks.size(); ++t) {
    for (std::size_t i = 0; i < tricks[t].size(); ++i)
      view.plays.push_back({tricks[t][i], static_cast<int>((leaders[t] + i) % 4)});
  }
  return view;
}

}  // namespace

TEST(ExpertRules, NearABagPenaltyItGivesTheTrickAway) {
  // Team B has made its five. Taking the trick is a point more without bags; with nine bags
  // held it is the tenth, and 100 points lost.
  expert::SeatView view = LastToPlayWithTheAceOfHearts();
  for (std::uint64_t seed = 1; seed <= 3; ++seed)
    EXPECT_EQ(expert::ExpertCard(view, seed), "H13") << "no bags rule, seed " << seed;
  view.rules = Rules("bags");
  view.totals.teamBBags = 9;
  for (std::uint64_t seed = 1; seed <= 3; ++seed)
    EXPECT_EQ(expert::ExpertCard(view, seed), "H01") << "nine bags held, seed " << seed;
}

TEST(ExpertRules, PushesTheOpponentsIntoABagPenalty) {
  // The same trick with team A at seven bags: it has two more already, and the twelfth
  // trick makes the tenth, 100 points off team A, worth more to team B than the trick.
  expert::SeatView view = LastToPlayWithTheAceOfHearts();
  view.rules = Rules("bags");
  view.totals.teamABags = 7;
  view.totals.teamBBags = 0;
  for (std::uint64_t seed = 1; seed <= 3; ++seed)
    EXPECT_EQ(expert::ExpertCard(view, seed), "H01") << "seed " << seed;
}

TEST(ExpertRules, BidsNoLessThanThePartnershipsLeastBid) {
  struct Case {
    const char* what;
    std::array<int, 4> bids;  // seat 2 bids, its partner is seat 0
    int least;
  };
  // A hand that bids Nil or a trick on its own.
  const std::vector<std::string> weak = Cards(
      {"C01", "C02", "C03", "C04", "D01", "D02", "D03", "D04", "H01", "H02", "H03", "H04", "H13"});
  const std::vector<Case> cases = {
      {"partner bid 1", {1, 3, -1, -1}, 3},
      {"partner bid Nil", {0, 3, -1, -1}, 4},
      {"partner bid 3", {3, 3, -1, -1}, 1},
  };
  for (const Case& c : cases) {
    expert::SeatView view;
    view.seat = 2;
    view.firstSeat = 0;
    view.flow = "anticlock";
    view.hand = weak;
    view.bids = c.bids;
    view.rules = Rules("min-bid-4");
    for (std::uint64_t seed = 1; seed <= 2; ++seed) {
      const int bid = expert::ExpertBid(view, seed);
      EXPECT_GE(bid, c.least) << c.what << ", seed " << seed;
      EXPECT_TRUE(house_rules::MinimumBidRefusal(view.rules, false, c.bids[0], bid).empty())
          << c.what << ": bid " << bid;
    }
  }
}

TEST(ExpertRules, ASpadeLeadBeforeTheBreakSaysNothingUnderSpadesAnyTime) {
  // Seat 0 led a spade on the first trick (and seat 1 holds none). By the table's own rule it can
  // hold nothing else; when spades may be led any time it may hold anything.
  expert::SeatView view;
  view.seat = 1;
  view.flow = "anticlock";
  view.firstSeat = 0;
  view.bids = {3, 3, 3, 3};
  view.hand = Cards(
      {"H01", "H02", "H03", "D01", "D02", "D03", "C01", "C02", "C03", "C04", "C05", "C06", "C07"});
  view.plays = {{"S13", 0}};
  const auto sideCardsOfSeatZero = [&] {
    const expert::InfoSet info = expert::Track(view);
    expert::FastRandom random(5);
    int withSideCards = 0;
    for (int i = 0; i < 50; ++i) {
      const expert::RoundModel world = expert::SampleWorld(info, 1, random, 4);
      withSideCards += (world.hands[0] & ~expert::SuitCards(expert::kSpades)) != 0;
    }
    return withSideCards;
  };
  EXPECT_EQ(sideCardsOfSeatZero(), 0);
  view.rules = Rules("spades-any-time");
  EXPECT_EQ(sideCardsOfSeatZero(), 50);
}

TEST(ExpertRules, TheSearchLeadsASpadeBeforeTheBreakOnlyUnderSpadesAnyTime) {
  expert::RoundModel round;
  round.turn = 0;
  const expert::Mask ace = expert::Bit(expert::CardOf(expert::kSpades, 13));
  const expert::Mask two = expert::Bit(expert::CardOf(0, 1));
  round.hands[0] = ace | two;
  EXPECT_EQ(round.Legal(), two);
  round.spadesAnyTime = true;
  EXPECT_EQ(round.Legal(), ace | two);
  // Following suit is the same either way.
  round.Play(expert::CardOf(0, 5));
  round.turn = 0;
  EXPECT_EQ(round.Legal(), two);
}

TEST(ExpertRules, BidsBlindNilOnlyWhenTheMatchIsAtStake) {
  struct Case {
    const char* what;
    int own;
    int theirs;
    bool rule;
    bool blind;
  };
  // Long match (500, Nil 100, Blind Nil 200). 150 behind with the other side near the
  // target, a Blind Nil's 200 is the way back; early, or without the rule, never.
  const std::vector<Case> cases = {
      {"behind near the end", 310, 460, true, true},
      {"behind early", 0, 150, true, false},
      {"behind near the end, no rule", 310, 460, false, false},
      {"ahead", 300, 100, true, false},
  };
  for (const Case& c : cases) {
    expert::SeatView view;
    view.seat = 1;
    view.flow = "anticlock";
    view.firstSeat = 0;
    view.target = 500;
    view.nilValue = 100;
    view.bids = {3, -1, -1, -1};
    view.totals.teamAScore = c.theirs;
    view.totals.teamBScore = c.own;
    if (c.rule)
      view.rules = Rules("blind-nil");
    // Its own cards are not read: the decision is the same whatever they are.
    view.hand = Cards({"S13", "S12", "S11", "S10", "H13", "D13", "C13", "H12", "D12", "C12", "H11",
                       "D11", "C11"});
    for (std::uint64_t seed = 1; seed <= 2; ++seed) {
      EXPECT_EQ(expert::ExpertBlindNil(view, seed), c.blind) << c.what << ", seed " << seed;
      expert::SeatView unseen = view;
      unseen.hand.clear();
      EXPECT_EQ(expert::ExpertBlindNil(unseen, seed), c.blind) << c.what << ", no hand";
    }
  }
}

TEST(ExpertRules, UnderTenForTwoHundredASideBidsTenAndNoMore) {
  // Seven top spades and six side honours take twelve tricks or so with a partner's help.
  // Bid plainly, the side bids them; under ten for two hundred any ten or more make 200, so
  // the side bids exactly ten, the safest bid that scores it.
  expert::SeatView view;
  view.seat = 2;
  view.firstSeat = 0;
  view.flow = "anticlock";
  view.hand = Cards(
      {"S13", "S12", "S11", "S10", "S09", "S08", "S07", "H13", "D13", "C13", "H12", "D12", "C12"});
  for (int partner : {2, 1, 0}) {
    view.bids = {partner, 2, -1, -1};
    view.rules = {};
    EXPECT_GT(partner + expert::ExpertBid(view, 3), 10) << "partner " << partner << ", plain";
    view.rules = Rules("ten-for-200");
    EXPECT_EQ(partner + expert::ExpertBid(view, 3), 10) << "partner " << partner;
  }
}
