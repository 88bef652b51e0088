#include "progression/coach_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_world.h"

namespace {

coach::RoundReview ReviewOf(int decisions, int matched, double points) {
  coach::RoundReview review;
  review.decisions.resize(static_cast<std::size_t>(decisions));
  review.matched = matched;
  review.points = points;
  return review;
}

}  // namespace

TEST(CoachStats, ReadsTheRoundsBidNilAndSetFromItsTricks) {
  struct Case {
    const char* name;
    std::string mode;
    std::array<int, 4> bids;
    std::array<int, 4> tricks;
    bool counted, exact, nilMade, nilBroken, set;
  };
  const std::vector<Case> cases = {
      {"exact bid, side made", "team", {4, 3, 3, 3}, {4, 3, 2, 4}, true, true, false, false, true},
      {"over, side made", "team", {3, 3, 3, 4}, {5, 3, 1, 4}, true, false, false, false, false},
      {"Nil made, partner's bid made",
       "team",
       {0, 3, 4, 3},
       {0, 5, 4, 4},
       false,
       false,
       true,
       false,
       false},
      {"Nil broken, side short",
       "team",
       {0, 3, 4, 3},
       {2, 5, 1, 5},
       false,
       false,
       false,
       true,
       true},
      {"solo short", "solo", {4, 3, 3, 3}, {3, 4, 3, 3}, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    coach::PlayedRound round;
    round.mode = c.mode;
    round.bids = c.bids;
    round.tricks = c.tricks;
    const coach_stats::RoundFigures f = coach_stats::FiguresOf(round, ReviewOf(14, 11, 23.6), 0);
    EXPECT_EQ(f.decisions, 14) << c.name;
    EXPECT_EQ(f.matched, 11) << c.name;
    EXPECT_EQ(f.pointsLost, 24) << c.name;
    EXPECT_EQ(f.bidCounted, c.counted) << c.name;
    EXPECT_EQ(f.bidExact, c.exact) << c.name;
    EXPECT_EQ(f.nilMade, c.nilMade) << c.name;
    EXPECT_EQ(f.nilBroken, c.nilBroken) << c.name;
    EXPECT_EQ(f.set, c.set) << c.name;
  }
}

TEST(CoachStats, CountsOverTimeAndAfreshForEachMatch) {
  TestWorld world;
  coach_stats::RoundFigures round;
  round.decisions = 14;
  round.matched = 10;
  round.pointsLost = 30;
  round.bidCounted = true;
  round.bidExact = true;
  coach_stats::Add(round, "m1");
  round.matched = 14;
  round.pointsLost = 0;
  round.bidExact = false;
  round.set = true;
  coach_stats::Add(round, "m1");
  EXPECT_EQ(coach_stats::ForMatch("m1").rounds, 2);
  EXPECT_EQ(coach_stats::ForMatch("m1").matched, 24);
  EXPECT_EQ(coach_stats::ForMatch("m2").rounds, 0);

  coach_stats::Add(round, "m2");
  const coach_stats::Totals m2 = coach_stats::ForMatch("m2");
  EXPECT_EQ(m2.rounds, 1);
  EXPECT_EQ(m2.decisions, 14);
  EXPECT_EQ(coach_stats::ForMatch("m1").rounds, 0);  // the older match's figures are gone
  const coach_stats::Totals all = coach_stats::OverTime();
  EXPECT_EQ(all.rounds, 3);
  EXPECT_EQ(all.decisions, 42);
  EXPECT_EQ(all.matched, 38);
  EXPECT_EQ(all.pointsLost, 30);
  EXPECT_EQ(all.bids, 3);
  EXPECT_EQ(all.bidsExact, 1);
  EXPECT_EQ(all.sets, 2);
  EXPECT_EQ(coach_stats::Share(all.matched, all.decisions), "90 %");
  EXPECT_EQ(coach_stats::PerRound(all.pointsLost, all.rounds), "10");
  EXPECT_EQ(coach_stats::Share(0, 0), "–");
  // A damaged negative count reads as none.
  world.store().SetInt("Coach Sets", -7);
  EXPECT_EQ(coach_stats::OverTime().sets, 0);
}
