#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "match/turn_end_manager.h"
#include "services/ads_manager.h"
#include "tests/match/table_fixture.h"

// The service components as the "Game" scene builds and calls them.
namespace {

TEST(TableServices, TheTableStartsTheServicesBeforeItsMatchAsksForAds) {
  GameTable table;
  table.Load(3);
  FakeServices& fakes = table.world.fakes();
  // Started when the scene started, before the driver asked for the interstitial.
  EXPECT_EQ(
      fakes.advertising->calls,
      (std::vector<std::string>{"Initialise", "DeliverEventsOnMainThread", "LoadInterstitial"}));
  EXPECT_EQ(fakes.analytics->CallCount("Initialise"), 1);
  EXPECT_EQ(fakes.social->CallCount("Initialise"), 1);
  EXPECT_EQ(fakes.appServices->CallCount("CheckAndFixDependencies"), 1);
  EXPECT_EQ(fakes.notifications->Live().size(), 2u);
  // The banner comes with the deal's last step, 1.2 s in, over the shown plate.
  EXPECT_TRUE(fakes.advertising->banners.empty());
  table.world.RunFor(1.3);
  ASSERT_EQ(fakes.advertising->banners.size(), 1u);
  EXPECT_EQ(fakes.advertising->banners[0].loads, 1);
  EXPECT_TRUE(table.world.IsActive("Table/bannerCover"));
}

TEST(TableServices, InterstitialBetweenRoundsFromTheSecondMatchOn) {
  for (int gameCount : {1, 2, 5}) {
    GameTable table;
    table.Load(3);
    table.world.RunFor(0.1);  // the interstitial has loaded
    table.world.store().SetInt("Game Count", gameCount);
    InstanceOf<TurnEndManager>()->ShowAds();
    EXPECT_EQ(table.world.fakes().advertising->CallCount("ShowInterstitial"), gameCount > 1 ? 1 : 0)
        << gameCount;
  }
}

TEST(TableServices, AReloadedTableKeepsTheOneAdsManager) {
  GameTable table;
  table.Load(3);
  table.world.RunFor(2);
  AdsManager* first = InstanceOf<AdsManager>();
  table.world.Load(kGameSceneName);
  table.world.RunFor(2);
  EXPECT_EQ(FindObjectsOfType<AdsManager>(true).size(), 1u);
  EXPECT_EQ(InstanceOf<AdsManager>(), first);
  FakeServices& fakes = table.world.fakes();
  EXPECT_EQ(fakes.advertising->CallCount("Initialise"), 1);
  EXPECT_EQ(fakes.advertising->banners.size(), 2u);  // one per match
  EXPECT_EQ(fakes.advertising->LiveBannerCount(), 1);
  EXPECT_EQ(fakes.notifications->Live().size(), 2u);
}

}  // namespace
