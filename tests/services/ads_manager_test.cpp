/*
 * Drives the advertising manager against a fake service that records calls and answers a frame
 * later. Each test loads the table, triggers a load or a show, advances time where answers or
 * events are due, then checks the fake's records, the held ad and the log. The held interstitial
 * is empty between a request and its answer, so a test that skips the frame sees the not-ready
 * path. The last tests reload the scene and expect a single manager to carry on.
 */
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "services/service_settings.h"
#include "tests/services/services_fixture.h"

namespace {

class AdsManagerTest : public ::testing::Test {
 protected:
  // Call this only after the table is loaded, because the looked-up pointer is dereferenced at
  // once.
  AdsManager& manager() { return *InstanceOf<AdsManager>(); }
  // Loads the table and lets the interstitial asked for arrive.
  void LoadWithInterstitial() {
    table.Load();
    manager().LoadInterstitialAd();
    table.Frame();
    // A fatal assertion needs a function that returns void, and it leaves this helper only, not
    // the test that called it.
    ASSERT_TRUE(manager().interstitialAd.has_value());
  }

  ServicesTable table;
};

}  // namespace

// ---- start-up ----

TEST_F(AdsManagerTest, StartInitialisesThenAsksForMainThreadEvents) {
  table.Load();
  // Comparing the whole list fixes the order of the two calls and also shows that starting makes
  // no other call, such as an ad load.
  EXPECT_EQ(table.ads().calls,
            (std::vector<std::string>{"Initialise", "DeliverEventsOnMainThread"}));
  // Fire and forget: nothing is reported before the service answers on the next frame.
  EXPECT_EQ(ServicesTable::LineIndex("Adapter FakeAdapter is Ready"), -1);
  table.Frame();
  const int adapter = ServicesTable::LineIndex("Adapter FakeAdapter is Ready");
  const int complete = ServicesTable::LineIndex("Advertising initialisation complete.");
  // A line that was not logged has index -1, so this check must come first: with the adapter line
  // absent, a completion line at index 0 would still count as later.
  ASSERT_GE(adapter, 0);
  EXPECT_GT(complete, adapter);
}

TEST_F(AdsManagerTest, OneLinePerAdapterInItsState) {
  table.ads().adapters = {{"AdapterOne", "Ready"}, {"AdapterTwo", "NotReady"}};
  table.Load();
  table.Frame();
  EXPECT_EQ(ServicesTable::LineCount("Adapter AdapterOne is Ready"), 1);
  EXPECT_EQ(ServicesTable::LineCount("Adapter AdapterTwo is NotReady"), 1);
}

TEST_F(AdsManagerTest, FailedInitialisationLogsTheFailureOnly) {
  // The switch must be set before the load, since the load is what makes the initialise call.
  table.ads().failInitialise = true;
  table.Load();
  table.Frame();
  EXPECT_EQ(ServicesTable::LineCount("Advertising initialisation failed."), 1);
  EXPECT_FALSE(Log::Contains("Adapter "));
  EXPECT_FALSE(Log::Contains("initialisation complete"));
}

// ---- the banner ----

TEST_F(AdsManagerTest, BannerAtTheBottomForTheBannerUnit) {
  table.Load();
  manager().LoadBannerAd();
  ASSERT_EQ(table.ads().banners.size(), 1u);
  const FakeAdvertising::Banner& banner = table.ads().banners[0];
  EXPECT_EQ(banner.unitId, ServiceSettings::kBannerAdUnitId);
  EXPECT_EQ(banner.size, BannerSize::kStandard);
  EXPECT_EQ(banner.position, BannerPosition::kBottom);
  EXPECT_EQ(banner.loads, 1);
  EXPECT_EQ(manager()._bannerView, banner.id);
  const int creating = ServicesTable::LineIndex("Creating banner view");
  ASSERT_GE(creating, 0);
  EXPECT_GT(ServicesTable::LineIndex("Loading banner ad."), creating);
  // The first load finds no earlier banner, so nothing may be reported as destroyed.
  EXPECT_FALSE(Log::Contains("Destroying banner view."));
}

TEST_F(AdsManagerTest, EachMatchReplacesTheBanner) {
  table.Load();
  manager().LoadBannerAd();
  manager().LoadBannerAd();
  manager().LoadBannerAd();
  // Each load after the first destroys the banner before it: 3 created, 2 destroyed, 1 live.
  ASSERT_EQ(table.ads().banners.size(), 3u);
  EXPECT_TRUE(table.ads().banners[0].destroyed);
  EXPECT_TRUE(table.ads().banners[1].destroyed);
  EXPECT_EQ(table.ads().LiveBannerCount(), 1);
  EXPECT_EQ(manager()._bannerView, table.ads().banners[2].id);
  EXPECT_EQ(ServicesTable::LineCount("Destroying banner view."), 2);
  EXPECT_FALSE(Log::Contains("FakeAdvertising"));  // no call on a banner that is gone
}

// ---- the interstitial ----

TEST_F(AdsManagerTest, InterstitialLoadsForItsUnitWithTheKeyword) {
  table.Load();
  manager().LoadInterstitialAd();
  EXPECT_EQ(ServicesTable::LineCount("Loading the interstitial ad."), 1);
  ASSERT_EQ(table.ads().interstitials.size(), 1u);
  const FakeAdvertising::Interstitial& asked = table.ads().interstitials[0];
  EXPECT_EQ(asked.unitId, ServiceSettings::kInterstitialAdUnitId);
  EXPECT_EQ(asked.request.keywords,
            std::vector<std::string>{std::string(ServiceSettings::kAdTargetingKeyword)});
  EXPECT_FALSE(manager().interstitialAd.has_value());  // not before the answer
  table.Frame();
  ASSERT_TRUE(manager().interstitialAd.has_value());
  EXPECT_EQ(manager().interstitialAd->id, asked.id);
  EXPECT_TRUE(Log::Contains("Interstitial ad loaded with response : FakeResponse " +
                            std::to_string(asked.id.value)));
  // One subscription serves the event log and the other the reload, which is why a failed opening
  // is logged twice in a later test.
  EXPECT_EQ(table.ads().CallCount("SubscribeInterstitial"), 2);
}

TEST_F(AdsManagerTest, ShowingLogsEveryEventAndLoadsTheNextOne) {
  LoadWithInterstitial();
  const InterstitialId shown = manager().interstitialAd->id;
  // Empties the log after the load so that the comparisons below can cover every line from the
  // show onwards.
  Log::Clear();
  manager().ShowAd();
  // Only the manager's own line is there so far, because the ad's events wait for the next frame.
  EXPECT_EQ(Log::Lines(), std::vector<std::string>{"Showing interstitial ad."});
  EXPECT_TRUE(table.ads().FindInterstitial(shown)->shown);
  table.Frame();
  // The two closing lines differ only in the capital letter of Ad. Both are expected, and the
  // request for the next ad comes after the second one.
  const std::vector<std::string> expected = {
      "Showing interstitial ad.",
      "Interstitial ad full screen content opened.",
      "Interstitial ad recorded an impression.",
      "Interstitial ad paid 1500 USD.",
      "Interstitial ad full screen content closed.",
      "Interstitial Ad full screen content closed.",
      "Loading the interstitial ad.",
  };
  EXPECT_EQ(Log::Lines(), expected);
  // The shown ad is discarded and the next one is on its way.
  EXPECT_TRUE(table.ads().FindInterstitial(shown)->destroyed);
  ASSERT_EQ(table.ads().interstitials.size(), 2u);
  // This frame delivers the replacement that closing the ad asked for; the test itself never calls
  // load a second time.
  table.Frame();
  ASSERT_TRUE(manager().interstitialAd.has_value());
  EXPECT_EQ(manager().interstitialAd->id, table.ads().interstitials[1].id);
}

TEST_F(AdsManagerTest, ClickAndLaterCloseAreLogged) {
  // Stops the fake from closing the ad by itself, so the click and the close can be sent as
  // separate steps.
  table.ads().closeWhenShown = false;
  LoadWithInterstitial();
  const InterstitialId shown = manager().interstitialAd->id;
  manager().ShowAd();
  table.Frame();
  table.ads().ClickInterstitial(shown);
  table.Frame();
  EXPECT_EQ(ServicesTable::LineCount("Interstitial ad was clicked."), 1);
  EXPECT_EQ(table.ads().interstitials.size(), 1u);  // still open: no reload yet
  table.ads().CloseInterstitial(shown);
  table.Frame();
  EXPECT_EQ(ServicesTable::LineCount("Interstitial Ad full screen content closed."), 1);
  EXPECT_EQ(table.ads().interstitials.size(), 2u);
}

TEST_F(AdsManagerTest, FailedToOpenLogsTheErrorAndLoadsAgain) {
  LoadWithInterstitial();
  // Set after the ad has arrived, so that loading succeeds and only the opening fails.
  table.ads().failShow = true;
  manager().ShowAd();
  table.Frame();
  const std::string line =
      "Interstitial ad failed to open full screen content with error : " + table.ads().showError;
  // Once from the event handlers and once from the reload handler.
  EXPECT_EQ(ServicesTable::LineCount(line), 2);
  // The failed ad plus its replacement: a failed opening leads to a new load just as a close does.
  EXPECT_EQ(table.ads().interstitials.size(), 2u);
}

TEST_F(AdsManagerTest, FailedLoadIsLoggedAndNotRetried) {
  table.ads().failLoadInterstitial = true;
  table.Load();
  manager().LoadInterstitialAd();
  // A full second instead of one frame leaves time for a retry to show up, so the single load call
  // counted below means that none was made.
  table.world.RunFor(1.0);
  EXPECT_EQ(ServicesTable::LineCount("interstitial ad failed to load an ad with error : " +
                                     table.ads().loadError),
            1);
  EXPECT_FALSE(manager().interstitialAd.has_value());
  EXPECT_EQ(table.ads().CallCount("LoadInterstitial"), 1);
  manager().ShowAd();
  EXPECT_EQ(ServicesTable::LineCount("Interstitial ad is not ready yet."), 1);
  EXPECT_EQ(table.ads().CallCount("ShowInterstitial"), 0);
}

TEST_F(AdsManagerTest, ShowBeforeTheAdArrivedIsNotReady) {
  table.Load();
  manager().LoadInterstitialAd();
  // No frame has run since the request, so its answer is still pending and the show must stop
  // before it reaches the service.
  manager().ShowAd();
  EXPECT_EQ(ServicesTable::LineCount("Interstitial ad is not ready yet."), 1);
  EXPECT_EQ(table.ads().CallCount("ShowInterstitial"), 0);
}

TEST_F(AdsManagerTest, ShownAdIsNotShownTwice) {
  table.ads().closeWhenShown = false;
  LoadWithInterstitial();
  manager().ShowAd();
  // The first ad is still open here. The second call must be answered as not ready, leaving 1 show
  // call at the service and 1 line in the log.
  manager().ShowAd();
  EXPECT_EQ(table.ads().CallCount("ShowInterstitial"), 1);
  EXPECT_EQ(ServicesTable::LineCount("Interstitial ad is not ready yet."), 1);
}

TEST_F(AdsManagerTest, LoadingAgainDiscardsTheHeldAd) {
  LoadWithInterstitial();
  const InterstitialId first = manager().interstitialAd->id;
  manager().LoadInterstitialAd();
  // The held ad is destroyed by the load call itself, before any frame runs, and nothing is held
  // until the new answer comes.
  EXPECT_TRUE(table.ads().FindInterstitial(first)->destroyed);
  EXPECT_FALSE(manager().interstitialAd.has_value());
  table.Frame();
  ASSERT_TRUE(manager().interstitialAd.has_value());
  EXPECT_NE(manager().interstitialAd->id, first);
}

TEST_F(AdsManagerTest, AnAnswerOvertakenByANewerLoadIsDiscarded) {
  table.Load();
  manager().LoadInterstitialAd();
  manager().LoadInterstitialAd();  // before the first answered
  table.Frame();
  // Both requests produced an ad, but only the later one may be kept. The earlier one is destroyed
  // when its answer arrives, so it is neither held nor left behind.
  ASSERT_EQ(table.ads().interstitials.size(), 2u);
  EXPECT_TRUE(table.ads().interstitials[0].destroyed);
  ASSERT_TRUE(manager().interstitialAd.has_value());
  EXPECT_EQ(manager().interstitialAd->id, table.ads().interstitials[1].id);
  EXPECT_EQ(ServicesTable::LineCount("Interstitial ad discarded: a newer load replaced it."), 1);
}

TEST_F(AdsManagerTest, UnitIdentifiersNeverReachTheLog) {
  table.ads().failShow = true;
  LoadWithInterstitial();
  manager().LoadBannerAd();
  manager().ShowAd();
  // By now an interstitial load, a banner load, a failed show and the reload after it have all
  // run, so the search below covers the lines of each of these paths.
  table.world.RunFor(0.5);
  for (const std::string& line : Log::Lines()) {
    EXPECT_EQ(line.find(ServiceSettings::kInterstitialAdUnitId), std::string::npos) << line;
    EXPECT_EQ(line.find(ServiceSettings::kBannerAdUnitId), std::string::npos) << line;
  }
}

// ---- one manager for the whole run ----

TEST_F(AdsManagerTest, SurvivesASceneReloadAsTheOneManager) {
  LoadWithInterstitial();
  manager().LoadBannerAd();
  AdsManager* first = &manager();
  // The identifier is copied before the reload, so it can be compared with what the manager holds
  // afterwards.
  const InterstitialId held = first->interstitialAd->id;
  table.Load();
  table.Frame();
  const std::vector<AdsManager*> all = FindObjectsOfType<AdsManager>(true);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], first);
  EXPECT_EQ(InstanceOf<AdsManager>(), first);
  // It kept its ads and was not started again.
  ASSERT_TRUE(first->interstitialAd.has_value());
  EXPECT_EQ(first->interstitialAd->id, held);
  EXPECT_EQ(table.ads().LiveBannerCount(), 1);
  // The table was loaded twice, so a count of 1 shows that the second load did not initialise the
  // service again.
  EXPECT_EQ(table.ads().CallCount("Initialise"), 1);
  EXPECT_TRUE(first->gameObject()->survivesSceneChange());
  // The reloaded table's other components are fresh and still reach it.
  manager().ShowAd();
  EXPECT_EQ(ServicesTable::LineCount("Showing interstitial ad."), 1);
}

TEST_F(AdsManagerTest, AnswerPendingAcrossAReloadReachesTheKeptManager) {
  table.Load();
  manager().LoadInterstitialAd();
  table.Load();  // before the answer
  table.Frame();
  EXPECT_EQ(FindObjectsOfType<AdsManager>(true).size(), 1u);
  EXPECT_TRUE(manager().interstitialAd.has_value());
}
