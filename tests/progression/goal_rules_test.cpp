/*
 * Checks the rules for daily goals as plain functions, without a scene or a store. A goal is a
 * small code made of a slot letter, a kind and a claimed flag; it is drawn, may be changed to
 * another kind, and is then combined with a counter and a target to decide what the player sees.
 * Titles, subtitles and rewards depend on the slot, and the title also on the kind.
 */
#include "progression/goal_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(GoalRules, TitlesSpellTheDefaultTargetsOut) {
  const GoalTargets* targets[] = {&kDefaultTargetsA, &kDefaultTargetsB, &kDefaultTargetsC};
  const char* nouns[] = {" Bid", " Nil", " Game"};
  for (int slot = 0; slot < kGoalSlotCount; ++slot) {
    for (int kind = 0; kind < kGoalKinds; ++kind) {
      const int target = (*targets[slot])[static_cast<std::size_t>(kind)];
      std::string expected = "Win " + std::to_string(target) + nouns[kind];
      // The plural ending is left out only for a target of 1.
      if (target != 1)
        expected += "s";
      expected += ",";
      EXPECT_EQ(GoalTitle(slot, kind), expected) << slot << " " << kind;
    }
  }
  // A slot or kind outside the tables gives an empty title instead of an out-of-range read.
  EXPECT_EQ(GoalTitle(3, 0), "");
  EXPECT_EQ(GoalTitle(0, -1), "");
}

// The second and third slots share a subtitle but not a reward. A slot that does not exist pays 0.
TEST(GoalRules, SubTitlesAndRewardsDependOnTheSlot) {
  EXPECT_EQ(GoalSubTitle(0), "Complete a Game");
  EXPECT_EQ(GoalSubTitle(1), "Complete 2 Games");
  EXPECT_EQ(GoalSubTitle(2), "Complete 2 Games");
  EXPECT_EQ(GoalReward(0), 60);
  EXPECT_EQ(GoalReward(1), 150);
  EXPECT_EQ(GoalReward(2), 300);
  EXPECT_EQ(GoalReward(5), 0);
}

// The kind goes 0, 1, 2 and back to 0 while the slot letter stays, so A00 returns after three
// changes. A claimed goal comes back unchanged.
TEST(GoalRules, ChangingStepsTheKindAndLeavesAClaimedGoal) {
  GoalCode code = DrawnGoal(0, 0);
  EXPECT_EQ(GoalCodeText(code), "A00");
  const char* expected[] = {"A10", "A20", "A00"};
  for (const char* next : expected) {
    code = ChangedGoal(code);
    EXPECT_EQ(GoalCodeText(code), next);
  }
  const GoalCode claimed{'C', 1, true};
  EXPECT_EQ(ChangedGoal(claimed), claimed);
}

TEST(GoalRules, DisplayFollowsCounterTargetAndClaim) {
  using Look = GoalDisplay::Look;
  struct Case {
    GoalCode code;
    int counter;
    int target;
    Look look;
    const char* text;
    float fill;
    bool fromEmpty;
    bool atOnce;
    bool skip;
  };
  // Only a goal in progress offers the skip. A negative counter is still shown in the text but
  // fills nothing, 3 of 6 fills half, and a claimed goal looks full even when its counter is 0. An
  // empty bar is set at once, while a ready one fills up from empty.
  const Case cases[] = {
      {{'A', 0, false}, 0, 10, Look::InProgress, "0/10", 0, false, true, true},
      {{'A', 0, false}, -3, 10, Look::InProgress, "-3/10", 0, false, true, true},
      {{'B', 1, false}, 3, 6, Look::InProgress, "3/6", 0.5f, false, false, true},
      {{'A', 0, false}, 10, 10, Look::Ready, "10/10", 1, true, false, false},
      // A counter past the target shows the target, not the counter.
      {{'C', 0, false}, 140, 100, Look::Ready, "100/100", 1, true, false, false},
      {{'C', 2, true}, 0, 5, Look::Claimed, "5/5", 1, false, false, false},
      {{'C', 2, true}, 9, 5, Look::Claimed, "5/5", 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(GoalCodeText(c.code) + " " + std::to_string(c.counter));
    const GoalDisplay shown = DisplayGoal(c.code, c.counter, c.target);
    EXPECT_EQ(shown.look, c.look);
    EXPECT_EQ(shown.progressText, c.text);
    EXPECT_FLOAT_EQ(shown.fill, c.fill);
    EXPECT_EQ(shown.fillFromEmpty, c.fromEmpty);
    EXPECT_EQ(shown.fillAtOnce, c.atOnce);
    EXPECT_EQ(shown.skipShown, c.skip);
  }
  EXPECT_EQ(GoalStateText(Look::InProgress), "0");
  EXPECT_EQ(GoalStateText(Look::Ready), "1");
  EXPECT_EQ(GoalStateText(Look::Claimed), "2");
}

// Reaching the target is enough: with a target of 10, a counter of 9 is not ready but 10 is. A
// claimed goal is not ready again, even at 50.
TEST(GoalRules, OnlyAnUnclaimedGoalAtItsTargetIsReady) {
  EXPECT_TRUE(GoalReady({'A', 0, false}, 10, 10));
  EXPECT_TRUE(GoalReady({'A', 0, false}, 11, 10));
  EXPECT_FALSE(GoalReady({'A', 0, false}, 9, 10));
  EXPECT_FALSE(GoalReady({'A', 0, true}, 50, 10));
}

}  // namespace
