// The least partnership bid at the table: the popup greys the bids under it and says why,
// and a rule bot's estimate under it is lifted to the least it may bid.
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "match/house_rules.h"
#include "tests/bidding/bidding_table.h"

namespace {

using bidding_test::Config;
using bidding_test::Hand;
using bidding_test::Table;

constexpr const char* kHintPath = "Table/MoveHint/Txt";

house_rules::HouseRules MinimumBid() {
  house_rules::HouseRules rules;
  rules.minimumSideBid = house_rules::kMinimumSideBid;
  return rules;
}

// Begins the table's match under the least bid with `start` to bid first, and declares the
// given bids in turn (anticlock: 0, 1, 2, 3).
void Begin(Table& table, int start, const std::vector<int>& bids) {
  DeckManager& driver = *InstanceOf<DeckManager>();
  driver.BeginMatch(
      match::MatchConfig::For("team", "competative", 0, "anticlock", 1, start, MinimumBid()));
  driver.Send(model_match::RoundTheTable());
  int seat = start;
  for (int bid : bids) {
    ASSERT_TRUE(driver.Send(match::BidCommand{seat, bid}).accepted());
    *table.scores().BidOf(seat) = bid;
    seat = (seat + 1) % 4;
  }
}

TEST(MinimumBid, ThePopupGreysTheBidsUnderItAndSaysWhy) {
  Table table(Config().Mode("team").Diff("competative"));
  Begin(table, 2, {1, 2});  // C bids 1, D 2: the user must bid 3 at least
  table.OpenUserPopup();
  EXPECT_EQ(table.scores().playerABid, 3);
  for (int bid : {0, 1, 2})
    EXPECT_FALSE(table.world()
                     .Find("BiddingPopup/Bid" + std::to_string(bid))
                     ->GetComponent<Button>()
                     ->interactable)
        << bid;
  EXPECT_TRUE(table.world().Find("BiddingPopup/Bid3")->GetComponent<Button>()->interactable);
  table.world().Tap("BiddingPopup/Bid2");
  EXPECT_EQ(table.world().TextOf(kHintPath), "Your team must bid 4 at least");
  EXPECT_EQ(table.scores().playerABid, 3);
}

TEST(MinimumBid, ARuleBotsLowEstimateIsLifted) {
  Table table(Config().Mode("team").Diff("competative"));
  Begin(table, 0, {1, 3});  // A bids 1, B 3: C must bid 3 at least
  table.SetBotHand(2, Hand(0));
  Log::Clear();
  table.StartTurn(2);
  table.world().RunFor(4.0);
  const match::MatchModel* model = InstanceOf<DeckManager>()->model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->state().bids[2], 3);
  EXPECT_EQ(table.scores().playerCBid, 3);
  EXPECT_TRUE(Log::Contains("under the partnership's least bid; it bids 3"));
}

}  // namespace
