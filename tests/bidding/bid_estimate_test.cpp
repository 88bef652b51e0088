#include "bidding/bid_estimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "match/card.h"

namespace {

// Scripted draws that also remember every range asked, so a test sees exactly which draws
// the rule took and from where.
class RecordingRandom : public Random {
 public:
  explicit RecordingRandom(std::vector<int> draws) : scripted_(std::move(draws)) {}

  int Range(int minInclusive, int maxExclusive) override {
    ranges.emplace_back(minInclusive, maxExclusive);
    return scripted_.Range(minInclusive, maxExclusive);
  }
  float Range(float minInclusive, float maxInclusive) override {
    ++floatDraws;
    return scripted_.Range(minInclusive, maxInclusive);
  }

  std::vector<std::pair<int, int>> ranges;
  int floatDraws = 0;

 private:
  ScriptedRandom scripted_;
};

// Thirteen cards: the given spades and side cards, filled up with side cards below the
// king, which count for nothing.
std::vector<std::string> Hand(const std::vector<int>& spadeRanks,
                              const std::vector<std::string>& sideCards) {
  std::vector<std::string> hand;
  for (int rank : spadeRanks)
    hand.push_back(cards::CardName("S", rank));
  hand.insert(hand.end(), sideCards.begin(), sideCards.end());
  for (std::string_view suit : {"C", "D", "H"}) {
    for (int rank = 1; rank <= 11 && static_cast<int>(hand.size()) < cards::kHandSize; ++rank) {
      const std::string card = cards::CardName(suit, rank);
      if (std::find(hand.begin(), hand.end(), card) == hand.end())
        hand.push_back(card);
    }
  }
  return hand;
}

std::vector<int> Spades(int count) {
  std::vector<int> ranks;
  for (int rank = 1; rank <= count; ++rank)
    ranks.push_back(rank);  // the lowest spades: no king or ace among the first eleven
  return ranks;
}

struct EstimateCase {
  const char* name;
  std::vector<std::string> hand;
  int estimate;
};

TEST(CalculationOfBotDeck, CountsSpadesAndSideKingsAndAces) {
  const std::vector<EstimateCase> cases = {
      {"three spades, no honours", Hand(Spades(3), {}), 1},
      {"four spades, no honours", Hand(Spades(4), {}), 3},
      {"four spades, a side king", Hand(Spades(4), {"H12"}), 4},
      {"five spades, a side ace", Hand(Spades(5), {"D13"}), 5},
      {"six spades, two side honours", Hand(Spades(6), {"C12", "H13"}), 7},
      {"no spades, a side ace", Hand({}, {"C13"}), -1},
      {"one spade, a side king", Hand(Spades(1), {"D12"}), 0},
      {"two spades with the king", Hand({3, 12}, {}), 0},
      {"side queens and jacks count nothing", Hand(Spades(2), {"H11", "D11", "C10"}), 0},
      {"ace and king of spades count as spades only", Hand({12, 13}, {}), 0},
      {"six side honours, no spades", Hand({}, {"C12", "C13", "D12", "D13", "H12", "H13"}), 4},
      {"thirteen spades", Hand(Spades(13), {}), 12},
  };
  for (const EstimateCase& c : cases) {
    ASSERT_EQ(c.hand.size(), 13u) << c.name;
    EXPECT_EQ(bidding::CalculationOfBotDeck(c.hand), c.estimate) << c.name;
  }
}

TEST(CalculationOfBotDeck, NamesThatAreNotCardsCountNothingAndAreLogged) {
  Log::Clear();
  // "S14" and "SX1" begin with the spade letter but are no cards: one spade and one side
  // ace remain.
  EXPECT_EQ(bidding::CalculationOfBotDeck({"S05", "S14", "SX1", "UNCard", "H13", ""}), 0);
  EXPECT_TRUE(Log::Contains("\"UNCard\" is not a card"));
  EXPECT_TRUE(Log::Contains("\"S14\" is not a card"));
  EXPECT_EQ(bidding::CalculationOfBotDeck({}), -2);
}

struct BidCase {
  const char* name;
  int seat;
  std::vector<std::string> hand;
  std::vector<int> draws;  // scripted in order
  int bid;
  std::vector<std::pair<int, int>> ranges;  // the draws the rule must take
};

const std::pair<int, int> kNilDraw{0, 100};
const std::pair<int, int> kReductionDraw{1, 3};

TEST(BiddingPredictionAlgorithm, BidsFromTheEstimateWithItsDraws) {
  const std::vector<int> fiveSpades = Spades(5);
  const std::vector<std::string> estimateFive = Hand(fiveSpades, {"D13"});
  const std::vector<std::string> estimateSeven = Hand(Spades(6), {"C12", "H13"});
  const std::vector<std::string> weak = Hand(Spades(1), {"D12"});  // estimate 0, no ace
  const std::vector<BidCase> cases = {
      // 1 to 4: the estimate, no draw.
      {"estimate 1", 1, Hand(Spades(3), {}), {}, 1, {}},
      {"estimate 3", 2, Hand(Spades(4), {}), {}, 3, {}},
      {"estimate 4 for the hint", 0, Hand(Spades(4), {"H12"}), {}, 4, {}},
      // Weak hands that hold a sure trick bid 1 without drawing.
      {"side ace", 1, Hand({}, {"C13"}), {}, 1, {}},
      {"lone ace of spades", 3, Hand({13}, {}), {}, 1, {}},
      {"king of spades", 2, Hand({3, 12}, {}), {}, 1, {}},
      // Weak hands without one draw for Nil: 0 to 54 is Nil, 55 to 99 bids 1.
      {"Nil draw 0", 1, weak, {0}, 0, {kNilDraw}},
      {"Nil draw 54", 2, weak, {54}, 0, {kNilDraw}},
      {"Nil draw 55", 3, weak, {55}, 1, {kNilDraw}},
      {"Nil draw 99", 0, weak, {99}, 1, {kNilDraw}},
      {"two low spades, draw 54", 1, Hand(Spades(2), {}), {54}, 0, {kNilDraw}},
      {"side king only, estimate -1, draw 30", 3, Hand({}, {"H12"}), {30}, 0, {kNilDraw}},
      // From 5 on: seats B and D one less without a draw, seats A and C by a draw of 1 or 2.
      {"estimate 5, seat B", 1, estimateFive, {}, 4, {}},
      {"estimate 5, seat D", 3, estimateFive, {}, 4, {}},
      {"estimate 5, seat C draws 1", 2, estimateFive, {1}, 4, {kReductionDraw}},
      {"estimate 5, seat C draws 2", 2, estimateFive, {2}, 3, {kReductionDraw}},
      {"estimate 5, hint draws 1", 0, estimateFive, {1}, 4, {kReductionDraw}},
      {"estimate 5, hint draws 2", 0, estimateFive, {2}, 3, {kReductionDraw}},
      {"estimate 7, seat B", 1, estimateSeven, {}, 6, {}},
      {"estimate 7, seat D", 3, estimateSeven, {}, 6, {}},
      {"estimate 7, seat C draws 1", 2, estimateSeven, {1}, 6, {kReductionDraw}},
      {"estimate 7, seat C draws 2", 2, estimateSeven, {2}, 5, {kReductionDraw}},
      {"thirteen spades, seat D", 3, Hand(Spades(13), {}), {}, 11, {}},
      {"thirteen spades, seat C draws 2", 2, Hand(Spades(13), {}), {2}, 10, {kReductionDraw}},
  };
  for (const BidCase& c : cases) {
    Log::Clear();
    RecordingRandom random(c.draws);
    EXPECT_EQ(bidding::BiddingPredictionAlgorithm(c.seat, c.hand, random), c.bid) << c.name;
    EXPECT_EQ(random.ranges, c.ranges) << c.name;
    EXPECT_EQ(random.floatDraws, 0) << c.name;
    // A scripted draw outside the asked range would be clamped and logged.
    EXPECT_TRUE(Log::Lines().empty()) << c.name;
  }
}

TEST(BiddingPredictionAlgorithm, SeatsBAndDNeverDrawForTheReduction) {
  // Whatever the source would give, the opponents shade a strong hand by exactly one.
  const std::vector<std::string> hand = Hand(Spades(8), {"C13"});  // estimate 8
  for (int seat : {1, 3}) {
    RecordingRandom random({2, 2, 2});
    EXPECT_EQ(bidding::BiddingPredictionAlgorithm(seat, hand, random), 7) << seat;
    EXPECT_TRUE(random.ranges.empty()) << seat;
  }
}

TEST(BiddingPredictionAlgorithm, UnknownSeatBidsOneWithoutDrawing) {
  for (int seat : {-1, 4, 100}) {
    Log::Clear();
    RecordingRandom random({0});
    EXPECT_EQ(bidding::BiddingPredictionAlgorithm(seat, Hand(Spades(1), {"D12"}), random), 1);
    EXPECT_TRUE(random.ranges.empty()) << seat;
    EXPECT_TRUE(Log::Contains("seat " + std::to_string(seat) + " does not exist")) << seat;
  }
}

}  // namespace
