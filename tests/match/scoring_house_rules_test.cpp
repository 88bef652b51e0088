#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "match/scoring.h"

// Rounds scored under the house rules, one rule at a time and in the combinations that
// meet in one round's arithmetic.
namespace {

using house_rules::HouseRules;
using scoring::MatchTotals;
using scoring::RoundState;

constexpr int kShortNil = 50;
constexpr int kLongNil = 100;

struct Rules {
  bool bags = false;
  bool blindNil = false;
  bool tenForTwoHundred = false;

  HouseRules value() const {
    HouseRules rules;
    rules.bags = bags;
    rules.blindNil = blindNil;
    rules.tenForTwoHundred = tenForTwoHundred;
    return rules;
  }
};
constexpr Rules kNone{};
constexpr Rules kBags{true, false, false};
constexpr Rules kBlind{false, true, false};
constexpr Rules kTen{false, false, true};
constexpr Rules kBagsAndTen{true, false, true};
constexpr Rules kEvery{true, true, true};

RoundState Round(std::array<int, 4> bids, std::array<int, 4> tricks, int blindSeat) {
  RoundState round;
  round.bids = bids;
  round.points = tricks;
  round.teamABid = bids[0] + bids[2];
  round.teamBBid = bids[1] + bids[3];
  if (blindSeat >= 0)
    round.blindNil[static_cast<std::size_t>(blindSeat)] = true;
  return round;
}

struct TeamCase {
  const char* name;
  Rules rules;
  std::array<int, 4> bids;
  std::array<int, 4> tricks;
  int blindSeat;  // -1 for none
  int nilValue;
  std::array<int, 2> bagsBefore;  // team A, team B
  std::vector<int> scores;        // the round's, penalties included
  std::vector<int> bagsAfter;
};

TEST(ScoreRound, PartnershipRoundsUnderEachRuleAndTheirCombinations) {
  const std::vector<TeamCase> cases = {
      // Seats A, B, C, D; team A is A and C.
      {"no rule: bags neither counted nor paid",
       kNone,
       {4, 3, 3, 3},
       {5, 3, 3, 2},
       -1,
       kShortNil,
       {9, 9},
       {71, -60},
       {9, 9}},
      {"bags: the tenth costs 100 and the count starts again",
       kBags,
       {4, 3, 3, 3},
       {5, 3, 3, 2},
       -1,
       kShortNil,
       {9, 0},
       {-29, -60},
       {0, 0}},
      {"bags with a failed bid: a set side gathers none",
       kBags,
       {4, 3, 3, 3},
       {5, 3, 3, 2},
       -1,
       kShortNil,
       {0, 9},
       {71, -60},
       {1, 9}},
      {"bags: past ten, what is left over stays",
       kBags,
       {1, 0, 1, 0},
       {7, 0, 6, 0},
       -1,
       kShortNil,
       {8, 0},
       {-69, 100},
       {9, 0}},
      {"bags: twenty at once cost 200",
       kBags,
       {1, 0, 1, 0},
       {7, 0, 6, 0},
       -1,
       kShortNil,
       {9, 0},
       {-169, 100},
       {0, 0}},
      {"bags with a broken Nil: its tricks are the side's bags",
       kBags,
       {0, 3, 4, 3},
       {2, 3, 5, 3},
       -1,
       kShortNil,
       {0, 0},
       {-7, 60},
       {3, 0}},
      {"Blind Nil made is worth twice the Nil",
       kBlind,
       {0, 3, 4, 3},
       {0, 4, 5, 4},
       0,
       kShortNil,
       {0, 0},
       {141, 62},
       {0, 0}},
      {"Blind Nil broken costs twice the Nil",
       kBlind,
       {0, 3, 4, 3},
       {1, 4, 4, 4},
       0,
       kShortNil,
       {0, 0},
       {-59, 62},
       {0, 0}},
      {"Blind Nil at the long Nil value",
       kBlind,
       {0, 3, 4, 3},
       {0, 4, 5, 4},
       0,
       kLongNil,
       {0, 0},
       {241, 62},
       {0, 0}},
      {"Blind Nil with a Nil partner who breaks",
       kBlind,
       {0, 5, 0, 5},
       {0, 7, 1, 5},
       0,
       kShortNil,
       {0, 0},
       {51, 102},
       {0, 0}},
      {"Blind Nil with a Nil partner, both made",
       kBlind,
       {0, 5, 0, 5},
       {0, 6, 0, 7},
       0,
       kLongNil,
       {0, 0},
       {300, 103},
       {0, 0}},
      {"a blind mark without the rule is a plain Nil",
       kNone,
       {0, 3, 4, 3},
       {0, 4, 5, 4},
       0,
       kShortNil,
       {0, 0},
       {91, 62},
       {0, 0}},
      {"ten for two hundred made, with an overtrick",
       kTen,
       {5, 1, 5, 1},
       {5, 1, 6, 1},
       -1,
       kShortNil,
       {0, 0},
       {201, 20},
       {0, 0}},
      {"ten for two hundred set",
       kTen,
       {5, 1, 5, 1},
       {5, 2, 4, 2},
       -1,
       kShortNil,
       {0, 0},
       {-200, 22},
       {0, 0}},
      {"nine tricks bid score as always",
       kTen,
       {5, 2, 4, 2},
       {5, 2, 4, 2},
       -1,
       kShortNil,
       {0, 0},
       {90, 40},
       {0, 0}},
      {"thirteen bid and made is still 200",
       kTen,
       {6, 0, 7, 0},
       {6, 0, 7, 0},
       -1,
       kShortNil,
       {0, 0},
       {200, 100},
       {0, 0}},
      {"ten for two hundred beside a made Nil",
       kTen,
       {0, 1, 10, 1},
       {0, 1, 11, 1},
       -1,
       kShortNil,
       {0, 0},
       {251, 20},
       {0, 0}},
      {"ten for two hundred with bags: the overtricks still pay",
       kBagsAndTen,
       {5, 1, 5, 1},
       {6, 0, 7, 0},
       -1,
       kShortNil,
       {8, 0},
       {103, -20},
       {1, 0}},
      {"ten for two hundred set with bags: no bags, no penalty",
       kBagsAndTen,
       {5, 1, 5, 1},
       {4, 2, 5, 2},
       -1,
       kShortNil,
       {9, 9},
       {-200, -78},
       {9, 1}},
      {"every rule: Blind Nil made, partner's overtricks into a penalty",
       kEvery,
       {0, 2, 10, 1},
       {0, 2, 11, 0},
       0,
       kShortNil,
       {9, 9},
       {201, -30},
       {0, 9}},
  };
  for (const TeamCase& c : cases) {
    MatchTotals before;
    before.teamAScore = 40;
    before.teamBScore = -10;
    before.teamABags = c.bagsBefore[0];
    before.teamBBags = c.bagsBefore[1];
    const scoring::ScoredRound scored = scoring::ScoreRound(
        before, Round(c.bids, c.tricks, c.blindSeat), "team", c.nilValue, c.rules.value());
    EXPECT_EQ(scored.scores, c.scores) << c.name;
    EXPECT_EQ(scored.totals.teamAScore, 40 + c.scores[0]) << c.name;
    EXPECT_EQ(scored.totals.teamBScore, -10 + c.scores[1]) << c.name;
    EXPECT_EQ((std::vector<int>{scored.totals.teamABags, scored.totals.teamBBags}), c.bagsAfter)
        << c.name;
  }
}

struct SoloCase {
  const char* name;
  Rules rules;
  std::array<int, 4> bids;
  std::array<int, 4> tricks;
  int blindSeat;
  std::array<int, 4> bagsBefore;
  std::vector<int> scores;
  std::vector<int> bagsAfter;
};

TEST(ScoreRound, SoloRoundsCountBagsPerSeat) {
  const std::vector<SoloCase> cases = {
      {"bags: seat A pays, the set seat D gathers none",
       kBags,
       {3, 3, 3, 3},
       {5, 3, 3, 2},
       -1,
       {8, 9, 0, 9},
       {-68, 30, 30, -30},
       {0, 9, 0, 9}},
      {"bags: a broken Nil's tricks are its own bags",
       kBags,
       {0, 4, 4, 3},
       {2, 4, 4, 3},
       -1,
       {9, 0, 0, 0},
       {-148, 40, 40, 30},
       {1, 0, 0, 0}},
      {"Blind Nil made alone",
       kBlind,
       {0, 4, 4, 4},
       {0, 5, 4, 4},
       0,
       {0, 0, 0, 0},
       {100, 41, 40, 40},
       {0, 0, 0, 0}},
      {"ten for two hundred",
       kTen,
       {10, 1, 1, 1},
       {10, 1, 1, 1},
       -1,
       {0, 0, 0, 0},
       {200, 10, 10, 10},
       {0, 0, 0, 0}},
  };
  for (const SoloCase& c : cases) {
    MatchTotals before;
    before.playerBags = c.bagsBefore;
    const scoring::ScoredRound scored = scoring::ScoreRound(
        before, Round(c.bids, c.tricks, c.blindSeat), "solo", kShortNil, c.rules.value());
    EXPECT_EQ(scored.scores, c.scores) << c.name;
    EXPECT_EQ(
        std::vector<int>(scored.totals.playerScores.begin(), scored.totals.playerScores.end()),
        c.scores)
        << c.name;
    EXPECT_EQ(std::vector<int>(scored.totals.playerBags.begin(), scored.totals.playerBags.end()),
              c.bagsAfter)
        << c.name;
  }
}

TEST(ScoreRound, NoRuleScoresAsTheTableAlwaysHas) {
  // Rounds that would pay bags, double a blind Nil or flatten a high bid under the rules.
  const std::vector<RoundState> rounds = {
      Round({4, 3, 3, 3}, {5, 3, 3, 2}, -1), Round({0, 4, 4, 4}, {1, 4, 4, 4}, 0),
      Round({1, 0, 1, 0}, {7, 0, 6, 0}, -1), Round({5, 1, 5, 1}, {4, 2, 5, 2}, -1)};
  MatchTotals team;
  MatchTotals solo;
  for (const RoundState& round : rounds) {
    const scoring::ScoredRound scoredTeam = scoring::ScoreRound(team, round, "team", kLongNil);
    EXPECT_EQ(scoredTeam.scores,
              (std::vector<int>{scoring::CalculateTeamScore(round, "A", kLongNil),
                                scoring::CalculateTeamScore(round, "B", kLongNil)}));
    const scoring::ScoredRound scoredSolo = scoring::ScoreRound(solo, round, "solo", kLongNil);
    for (int seat = 0; seat < 4; ++seat) {
      EXPECT_EQ(scoredSolo.scores[static_cast<std::size_t>(seat)],
                scoring::CalculateSoloScore(round, seat, kLongNil));
    }
    team = scoredTeam.totals;
    solo = scoredSolo.totals;
  }
  EXPECT_EQ(team.teamAScore, 71 - 59 + 31 - 100);
  EXPECT_EQ(team.teamABags + team.teamBBags, 0);
  EXPECT_EQ(solo.playerBags, (std::array<int, 4>{}));
}

TEST(BagPenalty, CountsEveryTenAndKeepsTheRest) {
  struct Case {
    int before, round, penalty, after;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0},     {9, 0, 0, 9},   {9, 1, -100, 0}, {5, 13, -100, 8},
      {9, 11, -200, 0}, {-40, 3, 0, 3}, {3, -5, 0, 3},
  };
  for (const Case& c : cases) {
    int after = -1;
    EXPECT_EQ(scoring::BagPenalty(c.before, c.round, after), c.penalty) << c.before;
    EXPECT_EQ(after, c.after) << c.before;
  }
  // A damaged count this large pays for itself without overflowing.
  int after = -1;
  EXPECT_EQ(scoring::BagPenalty(INT_MAX, 13, after), INT_MIN);
  EXPECT_EQ(after, 0);
}

TEST(BlindNilAllowed, OnlyASideAHundredBehind) {
  HouseRules rules;
  rules.blindNil = true;
  MatchTotals team;
  team.teamAScore = 20;
  team.teamBScore = 120;
  EXPECT_TRUE(scoring::BlindNilAllowed(rules, team, "team", 0));
  EXPECT_TRUE(scoring::BlindNilAllowed(rules, team, "team", 2));
  EXPECT_FALSE(scoring::BlindNilAllowed(rules, team, "team", 1));
  EXPECT_FALSE(scoring::BlindNilAllowed(HouseRules{}, team, "team", 0));
  team.teamAScore = 21;
  EXPECT_FALSE(scoring::BlindNilAllowed(rules, team, "team", 0));

  // Solo: against the best of the three others.
  MatchTotals solo;
  solo.playerScores = {10, 110, 60, -200};
  EXPECT_TRUE(scoring::BlindNilAllowed(rules, solo, "solo", 0));
  EXPECT_FALSE(scoring::BlindNilAllowed(rules, solo, "solo", 1));
  EXPECT_FALSE(scoring::BlindNilAllowed(rules, solo, "solo", 2));
  EXPECT_TRUE(scoring::BlindNilAllowed(rules, solo, "solo", 3));
  EXPECT_FALSE(scoring::BlindNilAllowed(rules, solo, "solo", 4));
}

}  // namespace
