/*
 * Checks the in-app review offer from its call to the stored result. ReviewInAppPopup goes by two
 * stored numbers, waits half a second, asks the store service for a ticket, launches the review
 * with it a frame later, and sets Support Us to 1 a frame after that. The fake can refuse the
 * request or the launch, and the stored value then stays 0. Time is advanced in measured steps so
 * that a test can stop between two stages.
 */
#include "services/review_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "storage/player_prefs_manager.h"
#include "tests/services/services_fixture.h"

namespace {

class ReviewControllerTest : public ::testing::Test {
 protected:
  ReviewController& controller() { return *InstanceOf<ReviewController>(); }
  void LoadWith(int gameCount, int support) {
    table.world.store().SetInt("Game Count", gameCount);
    table.world.store().SetInt("Support Us", support);
    table.Load();
  }
  int Support() { return table.world.store().GetInt("Support Us"); }

  ServicesTable table;
};

}  // namespace

TEST_F(ReviewControllerTest, TakesTheStoreServiceWhenCreated) {
  table.Load();
  EXPECT_EQ(controller().reviewManager, table.world.services().storeReview.get());
}

TEST_F(ReviewControllerTest, OfferedFromTheFourthMatchUntilSupported) {
  // The rows sit on both sides of the limit: 3 matches give no offer and 4 do, while a Support Us
  // of 1 rules it out at 4 and at 12 alike.
  const struct {
    int gameCount;
    int support;
    bool offered;
  } cases[] = {{0, 0, false}, {3, 0, false}, {4, 0, true},
               {9, 0, true},  {4, 1, false}, {12, 1, false}};
  for (const auto& c : cases) {
    ServicesTable fresh;
    fresh.world.store().SetInt("Game Count", c.gameCount);
    fresh.world.store().SetInt("Support Us", c.support);
    fresh.Load();
    InstanceOf<ReviewController>()->ReviewInAppPopup();
    fresh.world.RunFor(1.0);
    EXPECT_EQ(fresh.review().CallCount("RequestReviewFlow"), c.offered ? 1 : 0)
        << "Game Count " << c.gameCount << ", Support Us " << c.support;
    EXPECT_EQ(fresh.world.store().GetInt("Support Us"), c.offered ? 1 : c.support);
  }
}

TEST_F(ReviewControllerTest, AskedHalfASecondLaterAndLaunchedWithTheTicket) {
  LoadWith(4, 0);
  controller().ReviewInAppPopup();
  // 0.45 s stops just short of the half-second wait, and the next 0.05 s completes it, so the
  // request must appear only after the second step.
  table.world.RunFor(0.45);
  EXPECT_EQ(table.review().CallCount("RequestReviewFlow"), 0);
  table.world.RunFor(0.05);
  ASSERT_EQ(table.review().CallCount("RequestReviewFlow"), 1);
  EXPECT_EQ(table.review().CallCount("LaunchReviewFlow"), 0);  // the ticket is not here yet
  table.Frame();
  ASSERT_EQ(table.review().CallCount("LaunchReviewFlow"), 1);
  ASSERT_TRUE(controller()._playReviewInfo.has_value());
  EXPECT_EQ(*controller()._playReviewInfo, table.review().issuedTickets.at(0));
  EXPECT_EQ(Support(), 0);  // not before the launch went through
  table.Frame();
  EXPECT_EQ(table.review().launchedTickets, table.review().issuedTickets);
  EXPECT_FALSE(controller()._playReviewInfo.has_value());
  EXPECT_EQ(Support(), 1);
  EXPECT_FALSE(controller().reviewInProgress());
}

TEST_F(ReviewControllerTest, NeverOfferedAgainOnceLaunched) {
  LoadWith(5, 0);
  controller().ReviewInAppPopup();
  table.world.RunFor(1.0);
  ASSERT_EQ(Support(), 1);
  // A second has passed, so the first offer is finished, and it is the stored 1 that must turn
  // this call down.
  controller().ReviewInAppPopup();
  table.world.RunFor(1.0);
  EXPECT_EQ(table.review().CallCount("RequestReviewFlow"), 1);
}

TEST_F(ReviewControllerTest, RefusedRequestIsLoggedAndLaunchesNothing) {
  table.review().failRequest = true;
  LoadWith(4, 0);
  controller().ReviewInAppPopup();
  table.world.RunFor(1.0);
  EXPECT_EQ(ServicesTable::LineCount("Review flow request failed: " + table.review().requestError),
            1);
  EXPECT_EQ(table.review().CallCount("LaunchReviewFlow"), 0);
  EXPECT_EQ(Support(), 0);
  EXPECT_FALSE(controller().reviewInProgress());
}

TEST_F(ReviewControllerTest, FailedLaunchLeavesSupportSoALaterRoundOffersAgain) {
  table.review().failLaunch = true;
  LoadWith(4, 0);
  controller().ReviewInAppPopup();
  table.world.RunFor(1.0);
  EXPECT_EQ(ServicesTable::LineCount("Review flow launch failed: " + table.review().launchError),
            1);
  EXPECT_EQ(Support(), 0);
  EXPECT_FALSE(controller()._playReviewInfo.has_value());

  table.review().failLaunch = false;
  // The failed launch left Support Us at 0, so the same controller may ask again: 2 requests in
  // all, and this time the value becomes 1.
  controller().ReviewInAppPopup();
  table.world.RunFor(1.0);
  EXPECT_EQ(table.review().CallCount("RequestReviewFlow"), 2);
  EXPECT_EQ(Support(), 1);
}

TEST_F(ReviewControllerTest, ASecondStrongRoundDuringAnOfferAsksOnce) {
  LoadWith(4, 0);
  controller().ReviewInAppPopup();
  // 0.2 s is still inside the half-second wait, so the second call arrives while the first offer
  // is pending and must not add a request of its own.
  table.world.RunFor(0.2);
  controller().ReviewInAppPopup();
  table.world.RunFor(1.0);
  EXPECT_EQ(table.review().CallCount("RequestReviewFlow"), 1);
  EXPECT_EQ(Support(), 1);
}

TEST_F(ReviewControllerTest, SurvivesTheMatchThatEarnedIt) {
  LoadWith(4, 0);
  const ScopeId match = table.world.engine().BeginMatchScope();
  {
    // Offered from inside the match, as the round title does; a new deal ends that match.
    InScope inMatch(match);
    controller().ReviewInAppPopup();
  }
  // Ends the scope in which the offer was made while its wait is still running. A wait tied to
  // that scope would be lost, and Support Us would stay 0.
  table.world.engine().BeginMatchScope();
  table.world.RunFor(1.0);
  EXPECT_EQ(Support(), 1);
}

TEST_F(ReviewControllerTest, AnswerAfterASceneReloadIsDropped) {
  LoadWith(4, 0);
  controller().ReviewInAppPopup();
  // Just long enough for the request to go out, but not for the frame that brings the ticket.
  table.world.RunFor(0.5);
  ASSERT_EQ(table.review().CallCount("RequestReviewFlow"), 1);
  table.Load();  // the table goes before the store answers
  // This would be time enough for a launch and its result, so the zeros below show that the answer
  // was dropped and not merely late.
  table.world.RunFor(0.5);
  EXPECT_EQ(table.review().CallCount("LaunchReviewFlow"), 0);
  EXPECT_EQ(Support(), 0);
}
