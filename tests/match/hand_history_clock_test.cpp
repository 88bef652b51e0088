#include <gtest/gtest.h>

#include <string>

#include "match/hand_history.h"
#include "scenes/splash_scene.h"
#include "tests/match/table_fixture.h"

TEST(HandHistoryClock, CountsFromTheRunsFirstTableAndNeverRestartsAtALoad) {
  GameTable table;
  table.world.store().SetInt("Game Count", 3);
  table.world.Load(kSplashSceneName);
  table.world.RunFor(2.5);  // the splash lands on the table
  ASSERT_EQ(table.world.engine().ActiveSceneName(), "Game");
  table.world.RunFor(1);
  ASSERT_EQ(table.Events("match").size(), 1u);
  // The splash's two seconds are not on the history's clock.
  const std::string match = table.Events("match")[0];
  EXPECT_LT(std::stod(match.substr(match.find("\"t\":") + 4)), 1.0) << match;

  table.world.RunFor(4);
  table.world.Load("Game");  // a reload starts a new match, which abandons the first
  table.world.RunFor(3);
  ASSERT_EQ(table.Events("abandon").size(), 1u);
  const std::string abandon = table.Events("abandon")[0];
  const double t = std::stod(abandon.substr(abandon.find("\"t\":") + 4));
  EXPECT_GE(t, 5.0);
  EXPECT_LT(t, 9.0);
}
