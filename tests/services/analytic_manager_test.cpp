/*
 * Checks when loading the table starts the analytics and social services. On iOS analytics start
 * only after the tracking question is answered, a frame later, while on the other platforms tested
 * they start during the load. The social service starts at once in both cases.
 */
#include "services/analytic_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/services/services_fixture.h"

namespace {

class AnalyticManagerTest : public ::testing::Test {
 protected:
  ServicesTable table;
};

}  // namespace

TEST_F(AnalyticManagerTest, ElsewhereThanIosAnalyticsAndSocialStartAtOnce) {
  for (const char* platform : {"Android", "Desktop"}) {
    ServicesTable fresh;
    // The platform is set before the load because the services are started during it.
    fresh.world.fakes().deviceInfo->platform = platform;
    fresh.Load();
    EXPECT_EQ(fresh.analytics().calls, std::vector<std::string>{"Initialise"}) << platform;
    EXPECT_EQ(fresh.social().calls, std::vector<std::string>{"Initialise"}) << platform;
  }
}

TEST_F(AnalyticManagerTest, OnIosAnalyticsWaitForTheTrackingAnswerWhateverItIs) {
  for (TrackingAuthorisation answer :
       {TrackingAuthorisation::kNotDetermined, TrackingAuthorisation::kRestricted,
        TrackingAuthorisation::kDenied, TrackingAuthorisation::kAuthorised}) {
    ServicesTable fresh;
    fresh.world.fakes().deviceInfo->platform = "iOS";
    // The answer is chosen before the load, since the load itself asks the question.
    fresh.analytics().answer = answer;
    fresh.Load();
    EXPECT_EQ(fresh.analytics().calls, std::vector<std::string>{"RequestTrackingAuthorisation"});
    // The social service does not wait for the answer.
    EXPECT_EQ(fresh.social().CallCount("Initialise"), 1);
    fresh.Frame();
    EXPECT_EQ(fresh.analytics().calls,
              (std::vector<std::string>{"RequestTrackingAuthorisation", "Initialise"}));
  }
}

TEST_F(AnalyticManagerTest, StartsOncePerSceneStart) {
  table.Load();
  table.Load();
  EXPECT_EQ(table.analytics().CallCount("Initialise"), 2);
  EXPECT_EQ(table.social().CallCount("Initialise"), 2);
}
