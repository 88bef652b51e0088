#include <gtest/gtest.h>

#include "match/turn_end_manager.h"
#include "progression/daily_goals_manager.h"
#include "progression/game_stats_manager.h"
#include "progression/level_manager.h"
#include "progression/level_rules.h"
#include "tests/match/table_fixture.h"

// The round end's level bar and the goals popup's both gain levels; when their fills
// overlap (a goal claimed while the round end's bar fills) the level they leave is the one
// the formula gives for the total score, never one more.
TEST(LevelChecks, OverlappingChecksGainOneLevelPerThreshold) {
  struct Case {
    int totalScore;
    int level;  // the level the formula gives: the highest whose start is reached
  };
  for (const Case c : {Case{120, 1}, Case{260, 2}, Case{460, 3}, Case{90, 0}}) {
    SCOPED_TRACE(c.totalScore);
    GameTable table;
    table.Load(3);
    table.world.RunFor(2);
    GameStatsManager::counters().totalScore = c.totalScore;
    table.world.store().SetInt("Player Score", c.totalScore);

    InstanceOf<TurnEndManager>()->EndGameLevelCheck();
    table.world.RunFor(0.5);
    InstanceOf<GoalsManager>()->GoalPopupLevelCheck();
    table.world.RunFor(6);

    EXPECT_EQ(GameStatsManager::counters().previousLevel, c.level);
    EXPECT_EQ(LevelManager::previousLevel(), c.level);
    EXPECT_EQ(table.world.store().GetInt("Previous Level"), c.level);
    EXPECT_FALSE(ProgressInLevel(c.level, c.totalScore).Reached());
    if (c.level > 0) {
      // The popup names the level reached.
      EXPECT_EQ(table.world.TextOf("Table/levelPopup/levelTxt"), std::to_string(c.level));
    }
  }
}
