#include "bots/coach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "match/match_model.h"

namespace {

constexpr std::uint64_t kSeed = 7;

// A first trick as seat A sees it last to play: B led, then C and D; the direction of
// play is A, B, C, D. A's hand is fixed; the others hold the cards they threw and the rest
// of the deck dealt by `variant`, so each variant is another deal of the unseen cards.
struct Position {
  const char* name = "";
  std::vector<std::string> own;    // A's thirteen cards
  std::array<int, 4> bids{};       // seat order
  std::vector<std::string> trick;  // B's, C's and D's cards
  std::string card;                // the one right card
  std::string reason;              // what its line must say
};

match::MatchModel Dealt(const Position& p, unsigned variant) {
  match::MatchModel model(match::MatchConfig::For("team", "expert", 0, "anticlock", 1, 1));
  std::vector<std::string> rest;
  for (const char* suit : {"C", "D", "H", "S"}) {
    for (int rank = 1; rank <= cards::kRanks; ++rank) {
      const std::string name = cards::CardName(suit, rank);
      if (std::find(p.own.begin(), p.own.end(), name) == p.own.end() &&
          std::find(p.trick.begin(), p.trick.end(), name) == p.trick.end())
        rest.push_back(name);
    }
  }
  std::mt19937 shuffle(variant);
  std::shuffle(rest.begin(), rest.end(), shuffle);
  match::DealCommand deal;
  deal.hands[0] = p.own;
  for (int seat = 1; seat < cards::kSeats; ++seat) {
    auto& hand = deal.hands[static_cast<std::size_t>(seat)];
    hand.push_back(p.trick[static_cast<std::size_t>(seat - 1)]);
    while (hand.size() < cards::kHandSize) {
      hand.push_back(rest.back());
      rest.pop_back();
    }
  }
  EXPECT_TRUE(model.Apply(deal).accepted()) << p.name;
  for (int seat : {1, 2, 3, 0})
    EXPECT_TRUE(
        model.Apply(match::BidCommand{seat, p.bids[static_cast<std::size_t>(seat)]}).accepted())
        << p.name;
  for (int seat = 1; seat < cards::kSeats; ++seat)
    EXPECT_TRUE(model.Apply(match::PlayCommand{seat, p.trick[static_cast<std::size_t>(seat - 1)]})
                    .accepted())
        << p.name << " " << p.trick[static_cast<std::size_t>(seat - 1)];
  return model;
}

std::vector<Position> Positions() {
  return {
      {"cover partner's Nil when last",
       {"H13", "H01", "C13", "C12", "C11", "D13", "D12", "D11", "S13", "S12", "S11", "S10", "S09"},
       {4, 3, 0, 3},
       {"H04", "H12", "H02"},
       "H13",
       "wins the trick and saves partner's Nil (Nil kept in "},
      {"stay under with one's own Nil",
       {"H11", "H04", "C01", "C02", "C03", "C04", "D01", "D02", "D03", "D04", "S01", "S02", "S03"},
       {0, 3, 4, 3},
       {"H09", "H02", "H03"},
       "H04",
       "stays under ♥10 to keep your Nil (Nil kept in "},
      {"duck under an opponent's Nil",
       {"H12", "H01", "C13", "C12", "C03", "D13", "D12", "D03", "S13", "S12", "S04", "S05", "S06"},
       {3, 0, 3, 4},
       {"H04", "H02", "H03"},
       "H01",
       "stays under ♥5 so the Nil takes the trick (Nil broken in 100 % of deals)"},
      {"ruff to set",
       {"S01", "S05", "S08", "D02", "D03", "D04", "D05", "D06", "H02", "H03", "H04", "H05", "H06"},
       {1, 6, 1, 7},
       {"C13", "C02", "C04"},
       "S01",
       "ruffs the trick and sets the opponents (set in 100 % of deals)"},
      {"keep a boss card",
       {"C13", "C03", "D13", "D05", "D06", "H08", "H09", "H10", "S02", "S03", "S04", "S07", "S08"},
       {3, 3, 3, 3},
       {"C04", "C12", "C02"},
       "C03",
       "partner's ♣K is winning; keep ♣A, the best of the clubs left, for later"},
  };
}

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
