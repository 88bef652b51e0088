#include "bidding/nil_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/bidding/bidding_table.h"

namespace {

using bidding_test::Config;
using bidding_test::SameColour;
using bidding_test::Table;

// A seat's trick as trick resolution counts it: the Nil test first, then the count.
void TakeTrick(Table& table, int seat) {
  // Must run before the count below: the failure is worked out from the scores as they stood
  // before this trick.
  table.nils().SetPlayerNilState(seat);
  table.bidding().ScoreAdjustment(seat);
}

TEST(NilManager, ActivationShowsTheNilValueAndHidesAnOldFailure) {
  // The match length sets the value of a Nil: 50 points for length 0 and 100 for length 1.
  for (const auto& [length, text] : {std::pair{0, "+50"}, std::pair{1, "+100"}}) {
    Table table(Config().Length(length));
    // Leaves a failure mark switched on, as after an earlier failed Nil, so that activation has
    // something to hide.
    table.world().Find("Table/SeatC/NilMarker/NilFail")->SetActive(true);
    table.nils().ActivatePlayerNil(2);
    EXPECT_TRUE(table.world().IsActive("Table/SeatC/NilMarker"));
    EXPECT_FALSE(table.world().Find("Table/SeatC/NilMarker/NilFail")->activeSelf());
    EXPECT_EQ(table.world().TextOf("Table/SeatC/NilMarker/Txt"), text);
    EXPECT_TRUE(SameColour(table.world().TextColorOf("Table/SeatC/NilMarker/Txt"),
                           Color::Rgb255(44, 255, 104)));
    // The marker swells to 1.4 and settles at 1, so the largest scale is collected frame by frame.
    float peak = 0;
    for (int frame = 0; frame < 20; ++frame) {
      table.world().RunFrames(1);
      peak = std::max(peak, table.world().Find("Table/SeatC/NilMarker")->localScale().x);
    }
    EXPECT_NEAR(peak, 1.4f, 0.01f);
    EXPECT_FLOAT_EQ(table.world().Find("Table/SeatC/NilMarker")->localScale().x, 1.0f);
  }
}

TEST(NilManager, NilBidderFailsOnItsFirstTrickOnly) {
  Table table;
  // Team A's total is 120: twelve bid and taken in the first round.
  model_match::BeginWithTotals(table.driver(), "team", {6, 1, 6, 1}, {6, 1, 6, 0});
  table.scores().playerABid = 0;
  table.scores().playerCBid = 4;
  table.nils().ActivatePlayerNil(0);
  table.world().RunFor(0.5);

  TakeTrick(table, 0);
  EXPECT_TRUE(table.world().IsActive("Table/SeatA/NilMarker/NilFail"));
  // The partnership's total less the Nil points counted before this trick (+50).
  EXPECT_EQ(table.world().TextOf("Table/Scoreboard/TeamBoard/TeamA/ScoreTxt"), "70");
  EXPECT_TRUE(Log::Contains("NilManager: no SmileManager"));
  // The marker turns red once the failure mark has stamped in.
  EXPECT_EQ(table.world().TextOf("Table/SeatA/NilMarker/Txt"), "+50");
  table.world().RunFor(0.6);
  EXPECT_EQ(table.world().TextOf("Table/SeatA/NilMarker/Txt"), "-50");
  EXPECT_TRUE(SameColour(table.world().TextColorOf("Table/SeatA/NilMarker/Txt"),
                         Color::Rgb255(255, 84, 85)));
  EXPECT_FLOAT_EQ(table.world().Find("Table/SeatA/NilMarker/NilFail")->localScale().x, 1.0f);

  Log::Clear();
  TakeTrick(table, 0);
  table.world().RunFor(0.6);
  EXPECT_FALSE(Log::Contains("NilManager: no SmileManager"));
  EXPECT_EQ(table.world().TextOf("Table/SeatA/NilMarker/Txt"), "-50");
  const DotManager& row = table.dots(0);
  ASSERT_EQ(row.dots.size(), 2u);
  for (const Ref<GameObject>& dot : row.dots)
    EXPECT_TRUE(SameColour(dot->GetComponent<Image>()->color, DotManager::kDotNil));
  EXPECT_EQ(table.world().TextOf("Table/SeatA/PointIndicator"), "2/0");
}

TEST(NilManager, SoloNilFailureLeavesThePartnershipBoardAlone) {
  Table table(Config().Mode("solo"));
  // Seat B's total is 30: three bid and taken in the first round.
  model_match::BeginWithTotals(table.driver(), "solo", {1, 3, 1, 1}, {5, 3, 3, 2});
  table.scores().playerBBid = 0;
  table.board().NewGameScoreboard();
  table.nils().ActivatePlayerNil(1);
  TakeTrick(table, 1);
  table.world().RunFor(0.6);
  EXPECT_TRUE(table.world().IsActive("Table/SeatB/NilMarker/NilFail"));
  EXPECT_EQ(table.world().TextOf("Table/SeatB/NilMarker/Txt"), "-50");
  EXPECT_FALSE(Log::Contains("NilManager: no SmileManager"));
  // The solo box shows the change when the trick is counted: 30 + 1 - 50.
  EXPECT_EQ(table.world().TextOf("Table/Scoreboard/SoloB/Txt"), "-19");
}

TEST(NilManager, NilBidderWithoutATrickKeepsItsMarker) {
  Table table;
  table.scores().playerDBid = 0;
  table.scores().playerBBid = 3;
  table.nils().ActivatePlayerNil(3);
  // Seat 1 takes tricks 0, 2 and 4 and seat 2 takes 1 and 3, so the Nil bidder in seat 3 takes
  // none while others score around it.
  for (int trick = 0; trick < 5; ++trick)
    TakeTrick(table, trick % 2 == 0 ? 1 : 2);
  table.world().RunFor(1.0);
  EXPECT_EQ(table.world().TextOf("Table/SeatD/NilMarker/Txt"), "+50");
  // Reads the mark's own flag rather than its visibility, so a hidden parent could not make this
  // pass.
  EXPECT_FALSE(table.world().Find("Table/SeatD/NilMarker/NilFail")->activeSelf());
  EXPECT_TRUE(table.nils().NilCheckTeamB());
}

TEST(NilManager, TeamChecksAndSeatCheck) {
  struct Case {
    const char* name;
    int bids[4];
    int points[4];
    bool teamA;
    bool teamB;
  };
  // A team check turns false when one of its seats bid 0 and has points; A and C form one team, B
  // and D the other. Missing an ordinary bid does not matter: in "C's Nil failed", B bid 3 and has
  // 2 points, yet team B still passes.
  const Case cases[] = {
      {"nobody bid Nil", {3, 3, 3, 3}, {1, 1, 1, 1}, true, true},
      {"A's Nil standing", {0, 3, 4, 3}, {0, 2, 4, 3}, true, true},
      {"A's Nil failed", {0, 3, 4, 3}, {1, 2, 4, 3}, false, true},
      {"C's Nil failed", {4, 3, 0, 3}, {4, 2, 2, 3}, false, true},
      {"D's Nil failed", {4, 3, 4, 0}, {4, 2, 2, 1}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table table;
    ScoreManager& s = table.scores();
    s.playerABid = c.bids[0];
    s.playerBBid = c.bids[1];
    s.playerCBid = c.bids[2];
    s.playerDBid = c.bids[3];
    s.playerAPoint = c.points[0];
    s.playerBPoint = c.points[1];
    s.playerCPoint = c.points[2];
    s.playerDPoint = c.points[3];
    EXPECT_EQ(table.nils().NilCheckTeamA(), c.teamA);
    EXPECT_EQ(table.nils().NilCheckTeamB(), c.teamB);
  }
  Table table;
  table.scores().playerABid = 0;
  table.scores().playerAPoint = 1;
  // The seat check answers true here for a zero bid with one point, where the team check would
  // answer false.
  EXPECT_TRUE(table.nils().CheckPlayerNilState(0));
  // Numbers just outside 0 to 3 are answered with false.
  EXPECT_FALSE(table.nils().CheckPlayerNilState(4));
  EXPECT_FALSE(table.nils().CheckPlayerNilState(-1));
}

TEST(NilManager, RemoveAllNilsHidesTheMarkers) {
  Table table;
  for (int seat = 0; seat < 4; ++seat)
    table.nils().ActivatePlayerNil(seat);
  // Gives one marker a failure mark, so that removal is also tried on a failed Nil, before any
  // frame has run.
  table.nils().FailPlayerNil(2);
  table.nils().RemoveAllNils();
  for (const char* seat : {"SeatA", "SeatB", "SeatC", "SeatD"})
    EXPECT_FALSE(table.world().IsActive(std::string("Table/") + seat + "/NilMarker")) << seat;
  // The failure mark keeps its own flag; it went away with its marker.
  EXPECT_TRUE(table.world().Find("Table/SeatC/NilMarker/NilFail")->activeSelf());
  // A seat number out of range is reported in the log.
  table.nils().ActivatePlayerNil(7);
  EXPECT_TRUE(Log::Contains("NilManager.ActivatePlayerNil: no seat 7"));
}

}  // namespace
