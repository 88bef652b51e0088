#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bidding/bidding_manager.h"
#include "match/deck_manager.h"
#include "match/hand_history.h"
#include "tests/bidding/bidding_table.h"
#include "tests/support/model_match.h"
#include "tests/support/test_world.h"

namespace {

using bidding_test::Config;
using bidding_test::Hand;
using bidding_test::Table;

int BidLines(const std::vector<std::string>& history, const std::string& fragment = "") {
  int count = 0;
  for (const std::string& line : history) {
    if (line.find("\"event\":\"bid\"") != std::string::npos &&
        line.find(fragment) != std::string::npos)
      ++count;
  }
  return count;
}

// What the match driver does to the bidding when a new match is dealt: the old match's
// scope ends at once, the guards come back, and 0.2 s later the table is reset.
void BeginNewMatch(Table& table) {
  table.world().engine().BeginMatchScope();
  table.bidding().ResetButtonProtector();
  table.logic().gameState = "New";
  for (int seat = 0; seat < 4; ++seat)
    table.dots(seat).CleanDots();
  table.board().ResetTeamBidTexts();
}

void FinishNewMatch(Table& table) {
  table.world().RunFor(0.2);
  table.nils().RemoveAllNils();
  table.scores().ClearRoundScores();
  table.board().NewGameScoreboard(/*newMatch=*/true);
  table.bidding().DisableAllIndicatorsInstantly();
  table.world().RunFor(1.0);
  table.logic().gameState.clear();
}

struct Moment {
  const char* name;
  int firstSeat;
  double after;     // seconds into that seat's bidding turn
  bool confirmBid;  // the user has confirmed a bid just before
};

TEST(BiddingManager, NewMatchDuringAnyBidLeavesNothingOfTheOldBidding) {
  const Moment moments[] = {
      {"user's popup opening", 0, 0.2, false},
      {"user's popup open", 0, 1.2, false},
      {"user's declaration under way", 0, 1.2, true},
      {"bot's 0.5 s wait", 1, 0.3, false},
      {"bot's declaration under way", 1, 0.6, false},
      {"bot's bubble shown, next turn pending", 1, 0.9, false},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    Table table(Config().Diff("competative"));
    for (int seat = 1; seat < 4; ++seat)
      table.SetBotHand(seat, Hand(4));
    table.StartTurn(m.firstSeat);
    table.world().RunFor(m.after);
    if (m.confirmBid) {
      ASSERT_TRUE(table.world().Tap("BiddingPopup/Bid6"));
      table.world().RunFor(0.3);
      ASSERT_TRUE(table.world().Tap("BiddingPopup/Confirm"));
    }
    const int linesBefore = BidLines(table.history());
    BeginNewMatch(table);
    // A confirm tapped on the old popup while the new match is dealt bids nothing.
    if (table.world().IsActive("BiddingPopup/Confirm"))
      table.world().Tap("BiddingPopup/Confirm");
    const int turn = TurnManager::playerTurn();
    FinishNewMatch(table);
    table.world().RunFor(2.0);

    EXPECT_EQ(BidLines(table.history()), linesBefore);
    EXPECT_EQ(TurnManager::playerTurn(), turn);
    EXPECT_EQ(table.bidding().biddingCount, 0);
    EXPECT_FALSE(table.bidding().buttonProtector);
    EXPECT_FALSE(table.world().IsActive("BiddingPopup"));
    for (int seat = 0; seat < 4; ++seat) {
      EXPECT_FALSE(table.world().IsActive(table.Path(seat, "BidBubble"))) << seat;
      EXPECT_TRUE(table.dots(seat).dots.empty()) << seat;
      EXPECT_FALSE(table.world().IsActive(table.Path(seat, "NilMarker"))) << seat;
    }
    EXPECT_EQ(table.scores().playerBBid, 0);

    // The new match's bidding runs normally and the buttons respond.
    model_match::Begin(*InstanceOf<DeckManager>(), "team", "anticlock", 0);
    table.StartTurn(0);
    table.world().RunFor(1.2);
    ASSERT_TRUE(table.world().IsActive("BiddingPopup"));
    EXPECT_FLOAT_EQ(table.world().Find("BiddingPopup")->localScale().x, 1.0f);
    ASSERT_TRUE(table.world().Tap("BiddingPopup/Bid4"));
    EXPECT_EQ(table.scores().playerABid, 4);
    EXPECT_EQ(table.world().TextOf("BiddingPopup/Confirm/Txt"), "Bid 4");
    ASSERT_TRUE(table.world().Tap("BiddingPopup/Confirm"));
    table.world().RunFor(0.35);
    EXPECT_EQ(table.world().TextOf("Table/SeatA/BidBubble/Txt"), "4");
    EXPECT_EQ(BidLines(table.history(), "\"seat\":0,\"bid\":4"), 1);
    table.world().RunFor(0.8);
    EXPECT_EQ(table.bidding().biddingCount, 2);  // the next seat's turn has begun
    EXPECT_EQ(table.dots(0).dots.size(), 4u);
  }
}

// The same through the real table and its match driver.
TEST(BiddingManager, NewGameDealtDuringTheUsersBidOnTheRealTable) {
  TestWorld world;
  world.engine().MakeCurrent();
  world.store().SetInt("Game Count", 1);
  std::vector<std::string> history;
  HandHistory::Current().SetSink([&history](const std::string& line) { history.push_back(line); });
  world.Load("Game");
  world.RunFor(1.6);
  if (world.Find("BiddingPopup") == nullptr || InstanceOf<DeckManager>() == nullptr)
    GTEST_SKIP() << "the table scene does not build the bidding yet";
  // Wait for the user's turn in the first round.
  for (int frame = 0; frame < 60 * 10 && !world.IsActive("BiddingPopup/Confirm"); ++frame)
    world.RunFrames(1);
  ASSERT_TRUE(world.IsActive("BiddingPopup"));
  world.RunFor(0.8);
  const int oldBids = BidLines(history, "\"match\":1,");

  InstanceOf<DeckManager>()->StartRelaxGame();
  world.Tap("BiddingPopup/Confirm");  // a tap on the old popup while the new match is dealt
  world.RunFor(1.0);
  EXPECT_FALSE(world.IsActive("BiddingPopup"));
  EXPECT_EQ(BidLines(history, "\"match\":1,"), oldBids);

  for (int frame = 0; frame < 60 * 10 && !world.IsActive("BiddingPopup/Confirm"); ++frame)
    world.RunFrames(1);
  ASSERT_TRUE(world.IsActive("BiddingPopup"));
  world.RunFor(0.8);
  ASSERT_TRUE(world.Tap("BiddingPopup/Bid2"));
  EXPECT_EQ(world.TextOf("BiddingPopup/Confirm/Txt"), "Bid 2");
  ASSERT_TRUE(world.Tap("BiddingPopup/Confirm"));
  world.RunFor(0.4);
  EXPECT_EQ(BidLines(history, "\"match\":2,\"round\":1,\"seat\":0,\"bid\":2"), 1);
  EXPECT_EQ(BidLines(history, "\"match\":1,"), oldBids);
}

}  // namespace
