#include "match/round_reasons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/scoring.h"

namespace {

using round_reasons::ScoredRoundFacts;
using round_reasons::SideReasons;
using Lines = std::vector<std::vector<std::string>>;

struct ReasonCase {
  const char* name;
  bool solo;
  std::array<int, 4> bids;
  std::array<int, 4> tricks;
  house_rules::HouseRules rules;
  std::vector<int> bagsBefore;  // with the bags rule: each side's count before the round
  Lines expected;
};

house_rules::HouseRules Bags() {
  house_rules::HouseRules rules;
  rules.bags = true;
  return rules;
}

house_rules::HouseRules TenForTwoHundred() {
  house_rules::HouseRules rules;
  rules.tenForTwoHundred = true;
  return rules;
}

// The round scored as the match scores it, so each case's lines are checked against the
// real scores.
ScoredRoundFacts Facts(const ReasonCase& c) {
  ScoredRoundFacts facts;
  facts.solo = c.solo;
  facts.bids = c.bids;
  facts.tricks = c.tricks;
  facts.nilValue = 50;
  facts.rules = c.rules;
  facts.names = {"Sam", "Ada", "Kira", "Bram"};
  const scoring::RoundState round = scoring::RoundFrom(c.bids, c.tricks);
  scoring::MatchTotals before;
  if (!c.bagsBefore.empty()) {
    if (c.solo) {
      for (std::size_t seat = 0; seat < 4; ++seat)
        before.playerBags[seat] = c.bagsBefore[seat];
    } else {
      before.teamABags = c.bagsBefore[0];
      before.teamBBags = c.bagsBefore[1];
    }
  }
  const scoring::ScoredRound scored =
      scoring::ScoreRound(before, round, c.solo ? "solo" : "team", facts.nilValue, c.rules);
  facts.scores = scored.scores;
  if (c.rules.bags) {
    const scoring::MatchTotals& t = scored.totals;
    facts.bags = c.solo ? std::vector<int>(t.playerBags.begin(), t.playerBags.end())
                        : std::vector<int>{t.teamABags, t.teamBBags};
  }
  return facts;
}

// The signed figures of a side's lines: each line's last word when it starts with a sign
// ("bags: 7" is a count, not points).
int Sum(const std::vector<std::string>& lines) {
  int sum = 0;
  for (const std::string& line : lines) {
    const std::string last = line.substr(line.find_last_of(' ') + 1);
    if (!last.empty() && (last[0] == '+' || last[0] == '-'))
      sum += std::stoi(last);
  }
  return sum;
}

TEST(RoundReasons, EachSideSaysWhyItScoredWhatItDid) {
  const ReasonCase cases[] = {
      {"made with overtricks, the other side set",
       false,
       {3, 3, 2, 4},
       {4, 2, 3, 4},
       {},
       {},
       {{"made: bid 5, took 7, +50", "2 overtricks +2"}, {"set: bid 7, took 6, -70"}}},
      {"made exactly, and with two over",
       false,
       {4, 3, 2, 2},
       {4, 3, 2, 4},
       {},
       {},
       {{"made: bid 6, took 6, +60"}, {"made: bid 5, took 7, +50", "2 overtricks +2"}}},
      {"a failed Nil beside a made bid, a made Nil beside a set one",
       false,
       {0, 0, 4, 6},
       {1, 0, 5, 7},
       {},
       {},
       {{"made: bid 4, took 6, +40", "2 overtricks +2", "Sam: Nil failed -50"},
        {"made: bid 6, took 7, +60", "1 overtrick +1", "Ada: Nil made +50"}}},
      {"two Nils on one side, one broken",
       false,
       {0, 5, 0, 5},
       {0, 6, 2, 5},
       {},
       {},
       {{"2 tricks over Nil +2", "Sam: Nil made +50", "Kira: Nil failed -50"},
        {"made: bid 10, took 11, +100", "1 overtrick +1"}}},
      {"solo: each seat by itself, the Nil bidder's tricks a point each",
       true,
       {3, 4, 0, 2},
       {5, 3, 1, 4},
       {},
       {},
       {{"made: bid 3, took 5, +30", "2 overtricks +2"},
        {"set: bid 4, took 3, -40"},
        {"1 trick over Nil +1", "Nil failed -50"},
        {"made: bid 2, took 4, +20", "2 overtricks +2"}}},
      {"ten for two hundred, made and set",
       false,
       {5, 1, 5, 1},
       {6, 0, 5, 2},
       TenForTwoHundred(),
       {},
       {{"made: bid 10, took 11, +200", "1 overtrick +1"}, {"made: bid 2, took 2, +20"}}},
      {"ten for two hundred set",
       false,
       {5, 1, 6, 1},
       {4, 2, 5, 2},
       TenForTwoHundred(),
       {},
       {{"set: bid 11, took 9, -200"}, {"made: bid 2, took 4, +20", "2 overtricks +2"}}},
      {"bags counted, a set side gathers none",
       false,
       {3, 3, 2, 4},
       {4, 2, 3, 4},
       Bags(),
       {1, 4},
       {{"made: bid 5, took 7, +50", "2 overtricks +2", "bags: 3"},
        {"set: bid 7, took 6, -70", "bags: 4"}}},
      {"the tenth bag costs a hundred",
       false,
       {3, 3, 2, 4},
       {4, 2, 3, 4},
       Bags(),
       {9, 0},
       {{"made: bid 5, took 7, +50", "2 overtricks +2", "bag penalty -100", "bags: 1"},
        {"set: bid 7, took 6, -70", "bags: 0"}}},
      {"solo bags: a broken Nil's trick is a bag",
       true,
       {3, 4, 0, 2},
       {5, 3, 1, 4},
       Bags(),
       {8, 0, 9, 0},
       {{"made: bid 3, took 5, +30", "2 overtricks +2", "bag penalty -100", "bags: 0"},
        {"set: bid 4, took 3, -40", "bags: 0"},
        {"1 trick over Nil +1", "Nil failed -50", "bag penalty -100", "bags: 0"},
        {"made: bid 2, took 4, +20", "2 overtricks +2", "bags: 2"}}},
  };
  for (const ReasonCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScoredRoundFacts facts = Facts(c);
    const Lines lines = SideReasons(facts);
    EXPECT_EQ(lines, c.expected);
    ASSERT_EQ(lines.size(), facts.scores.size());
    for (std::size_t side = 0; side < lines.size(); ++side)
      EXPECT_EQ(Sum(lines[side]), facts.scores[side]) << "side " << side;
  }
}

TEST(RoundReasons, ABlindNilIsNamedAndCountsDouble) {
  ScoredRoundFacts facts;
  facts.bids = {0, 4, 5, 4};
  facts.tricks = {0, 4, 5, 4};
  facts.blind = {true, false, false, false};
  facts.rules.blindNil = true;
  facts.names = {"Sam", "Ada", "Kira", "Bram"};
  EXPECT_EQ(SideReasons(facts)[0],
            (std::vector<std::string>{"made: bid 5, took 5, +50", "Sam: Blind Nil made +100"}));
  // Without the rule the same flag is an ordinary Nil; a missing name reads as the letter.
  facts.rules.blindNil = false;
  facts.names.clear();
  EXPECT_EQ(SideReasons(facts)[0].back(), "A: Nil made +50");
}

}  // namespace
