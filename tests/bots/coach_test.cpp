#include "bots/coach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "match/house_rules.h"
#include "match/match_model.h"
#include "tests/bots/coach_positions.h"

namespace {

using coach_positions::Dealt;
using coach_positions::kSeed;
using coach_positions::Position;
using coach_positions::Positions;

}  // namespace

TEST(Coach, NamesTheOneRightCardAndItsReason) {
  for (const Position& p : Positions()) {
    const match::MatchModel model = Dealt(p, 1);
    ASSERT_EQ(model.state().turn, 0) << p.name;
    const coach::CardHint hint = coach::HintCard(coach::ExpertViewOf(model.ViewOf(0)), kSeed);
    EXPECT_EQ(hint.card, p.card) << p.name << ": " << hint.line;
    EXPECT_EQ(hint.line.rfind("Play " + coach::CardText(p.card) + ": ", 0), 0u) << hint.line;
    EXPECT_NE(hint.line.find(p.reason), std::string::npos) << p.name << ": " << hint.line;
  }
}

TEST(Coach, GivesTheSameHintWhateverTheHiddenHandsHold) {
  for (const Position& p : Positions()) {
    const match::MatchModel first = Dealt(p, 1);
    const coach::CardHint expected = coach::HintCard(coach::ExpertViewOf(first.ViewOf(0)), kSeed);
    for (unsigned variant : {2u, 3u, 4u}) {
      const match::MatchModel other = Dealt(p, variant);
      ASSERT_NE(other.state().hands[1], first.state().hands[1]) << p.name;
      const coach::CardHint hint = coach::HintCard(coach::ExpertViewOf(other.ViewOf(0)), kSeed);
      EXPECT_EQ(hint.card, expected.card) << p.name;
      EXPECT_EQ(hint.line, expected.line) << p.name;
    }
  }
}

TEST(Coach, HintsTheExpertsOwnCard) {
  // Midway through a round of plain play, every seat's hint is the card the expert throws.
  for (const Position& p : Positions()) {
    const match::MatchModel model = Dealt(p, 5);
    const expert::SeatView view = coach::ExpertViewOf(model.ViewOf(0));
    EXPECT_EQ(coach::HintCard(view, kSeed).card, expert::ExpertCard(view, kSeed)) << p.name;
  }
}

TEST(Coach, BidHintGivesTheExpectedTricksAndThePartnersBid) {
  struct Case {
    std::array<int, 4> bids;  // B, C and D's; A's is the hint's
    const char* partner;
  };
  const Position strong{
      "strong hand",
      {"S13", "S12", "S11", "S10", "S09", "H13", "H12", "D13", "D12", "C13", "C12", "C02", "D02"},
      {},
      {"H04", "H11", "H02"},
      "",
      "",
      ""};
  for (const Case& c :
       {Case{{-1, 3, 2, 4}, "; partner bid 2"}, Case{{-1, 3, 0, 4}, "; partner bid Nil"}}) {
    match::MatchModel model(match::MatchConfig::For("team", "expert", 0, "anticlock", 1, 1));
    match::DealCommand deal;
    deal.hands[0] = strong.own;
    std::vector<std::string> rest;
    for (const char* suit : {"C", "D", "H", "S"}) {
      for (int rank = 1; rank <= cards::kRanks; ++rank) {
        const std::string name = cards::CardName(suit, rank);
        if (std::find(strong.own.begin(), strong.own.end(), name) == strong.own.end())
          rest.push_back(name);
      }
    }
    for (std::size_t i = 0; i < rest.size(); ++i)
      deal.hands[1 + i % 3].push_back(rest[i]);
    ASSERT_TRUE(model.Apply(deal).accepted());
    for (int seat : {1, 2, 3})
      ASSERT_TRUE(
          model.Apply(match::BidCommand{seat, c.bids[static_cast<std::size_t>(seat)]}).accepted());
    const std::vector<int> legal = model.LegalBids(0);
    const coach::BidHint hint = coach::HintBid(coach::ExpertViewOf(model.ViewOf(0)), kSeed, legal);
    EXPECT_NE(std::find(legal.begin(), legal.end(), hint.bid), legal.end()) << hint.line;
    EXPECT_GE(hint.bid, 5) << hint.line;
    EXPECT_EQ(hint.line.rfind("Bid " + std::to_string(hint.bid) + ": about ", 0), 0u) << hint.line;
    EXPECT_NE(hint.line.find(" tricks expected" + std::string(c.partner)), std::string::npos)
        << hint.line;
    // The number is the search's own: the expert's bid, with its expected tricks near it.
    EXPECT_EQ(hint.bid, expert::ExpertBid(coach::ExpertViewOf(model.ViewOf(0)), kSeed));
  }
}

TEST(Coach, CardTextReadsAsAPlayerWritesIt) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"D13", "♦A"}, {"C09", "♣10"}, {"S01", "♠2"}, {"H10", "♥J"}, {"H12", "♥K"}, {"X99", "X99"}};
  for (const auto& [name, text] : cases)
    EXPECT_EQ(coach::CardText(name), text) << name;
}

TEST(Coach, BidHintIsTheExpertsBidUnderTheHouseRules) {
  // Hands from weak to strong, with the least partnership bid and the bags rule: the hint's
  // bid is the one the expert itself declares, and one the rules allow.
  const std::vector<std::vector<std::string>> hands = {
      {"S02", "S05", "H03", "H07", "H09", "D02", "D04", "D08", "C03", "C05", "C07", "C09", "C11"},
      {"S13", "S09", "S04", "S02", "H13", "H10", "H06", "D12", "D08", "D03", "C11", "C07", "C02"},
      {"S13", "S12", "S11", "S10", "S09", "H13", "H12", "D13", "D12", "C13", "C12", "C02", "D02"}};
  for (const house_rules::HouseRules& rules :
       {house_rules::HouseRules{},
        house_rules::HouseRules{true, false, house_rules::kNilByLength, false,
                                house_rules::kMinimumSideBid, false}}) {
    for (const auto& hand : hands) {
      expert::SeatView view;
      view.seat = 0;
      view.hand = hand;
      view.bids = {-1, 3, 1, 4};
      view.firstSeat = 1;
      view.rules = rules;
      const coach::BidHint hint = coach::HintBid(view, kSeed);
      EXPECT_EQ(hint.bid, expert::ExpertBid(view, kSeed)) << hint.line;
      EXPECT_TRUE(house_rules::MinimumBidRefusal(rules, false, 1, hint.bid).empty()) << hint.line;
    }
  }
}
