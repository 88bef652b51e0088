#include "match/stored_house_rules.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {

using house_rules::HouseRules;

TestWorld::Options NoScenes() {
  TestWorld::Options options;
  options.registerGameScenes = false;
  return options;
}

TEST(StoredHouseRules, EveryRuleRoundTripsThroughItsOwnKey) {
  TestWorld world(NoScenes());
  EXPECT_EQ(house_rules::StoredHouseRules(), HouseRules{});

  HouseRules every;
  every.bags = true;
  every.blindNil = true;
  every.nilValue = house_rules::kNilFifty;
  every.spadesAnyTime = true;
  every.minimumSideBid = house_rules::kMinimumSideBid;
  every.tenForTwoHundred = true;
  house_rules::StoreHouseRules(every);
  EXPECT_EQ(house_rules::StoredHouseRules(), every);
  EXPECT_EQ(world.store().GetInt("House Nil Value"), 50);

  // One rule at a time: each key holds its own rule and no other.
  HouseRules spades;
  spades.spadesAnyTime = true;
  house_rules::StoreHouseRules(spades);
  EXPECT_EQ(house_rules::StoredHouseRules(), spades);
  EXPECT_EQ(world.store().GetInt("House Spades Led"), 1);
  EXPECT_EQ(world.store().GetInt("House Bags"), 0);
}

TEST(StoredHouseRules, ADamagedKeyTurnsOffOnlyItsRule) {
  TestWorld world(NoScenes());
  world.store().SetInt("House Bags", 1);
  world.store().SetInt("House Nil Value", 60);
  world.store().SetInt("House Minimum Bid", 4);
  HouseRules expected;
  expected.bags = true;
  expected.minimumSideBid = house_rules::kMinimumSideBid;
  EXPECT_EQ(house_rules::StoredHouseRules(), expected);
}

}  // namespace
