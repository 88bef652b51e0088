// The bid popup by keys on the table: a key taps its bid button as a click does, so the
// tap lock and the partnership cap hold for it, and Enter confirms.
#include <gtest/gtest.h>

#include <string>

#include "tests/bidding/bidding_table.h"

namespace {

using bidding_test::Config;
using bidding_test::Table;

constexpr const char* kHintPath = "Table/MoveHint/Txt";

// One key press, and the frame that delivers its tap.
bool Press(Table& table, const char* key) {
  const bool used = table.world().engine().PressKey(key);
  table.world().RunFrames(1);
  return used;
}

TEST(BidKeysOnTheTable, ADigitPicksItsBidOnlyOnceTheTapLockIsOff) {
  Table table(Config().Mode("solo").Diff("competative"));
  table.OpenUserPopup();
  EXPECT_TRUE(Press(table, "5"));
  EXPECT_EQ(table.scores().playerABid, 5);
  // The pick refreshed the buttons, which ignore taps for a moment: so do the keys.
  Press(table, "7");
  EXPECT_EQ(table.scores().playerABid, 5);
  table.world().RunFor(BiddingManager::kTapLockSeconds);
  Press(table, "Right");
  EXPECT_EQ(table.scores().playerABid, 6);
  table.world().RunFor(BiddingManager::kTapLockSeconds);
  Press(table, "N");
  EXPECT_EQ(table.scores().playerABid, 0);
  EXPECT_TRUE(table.world().IsActive("BiddingPopup/Warning"));
  table.world().RunFor(BiddingManager::kTapLockSeconds);
  Press(table, "Left");  // nothing below Nil
  EXPECT_EQ(table.scores().playerABid, 0);
}

TEST(BidKeysOnTheTable, ACappedBidByKeySaysTheCapAsATapDoes) {
  Table table(Config().Mode("team").Diff("competative"));
  table.scores().playerCBid = 4;
  table.OpenUserPopup();
  Press(table, "9");
  EXPECT_EQ(table.scores().playerABid, 9);
  EXPECT_FALSE(table.world().IsActive(kHintPath));
  table.world().RunFor(BiddingManager::kTapLockSeconds);
  Press(table, "Right");  // 10 is capped
  EXPECT_EQ(table.scores().playerABid, 9);
  EXPECT_TRUE(table.world().IsActive(kHintPath));
  EXPECT_EQ(table.world().TextOf(kHintPath), "Your team can bid 9 at most");
}

TEST(BidKeysOnTheTable, EnterConfirmsTheSelectedBidOnce) {
  Table table(Config().Mode("solo").Diff("competative"));
  table.OpenUserPopup();
  Press(table, "4");
  table.world().RunFor(BiddingManager::kTapLockSeconds);
  EXPECT_TRUE(Press(table, "Enter"));
  EXPECT_FALSE(table.world().IsInteractable("BiddingPopup/Confirm"));
  Press(table, "Enter");  // the popup is closing: a second Enter declares nothing more
  table.world().RunFor(2);
  int bids = 0;
  for (const std::string& line : table.history()) {
    if (line.find("\"event\":\"bid\"") != std::string::npos &&
        line.find("\"seat\":0,") != std::string::npos) {
      ++bids;
      EXPECT_NE(line.find("\"bid\":4}"), std::string::npos) << line;
    }
  }
  EXPECT_EQ(bids, 1);
}

TEST(BidKeysOnTheTable, HPressesTheHintAtTheRelaxedTable) {
  Table table(Config().Mode("solo").Diff("relax").Draws({1}));
  table.SetUserHand(bidding_test::Hand(4, 0, 0));
  table.OpenUserPopup();
  const int hint = table.bidding().playerHint;
  EXPECT_TRUE(Press(table, "H"));
  EXPECT_EQ(table.scores().playerABid, hint);
  EXPECT_EQ(table.world().TextOf(kHintPath).rfind("Bid " + std::to_string(hint) + ": about ", 0),
            0u)
      << table.world().TextOf(kHintPath);
}

TEST(BidKeysOnTheTable, KeysDoNothingWhileThePopupIsClosed) {
  Table table(Config().Mode("solo").Diff("competative"));
  const int before = table.scores().playerABid;
  EXPECT_FALSE(Press(table, "7"));
  EXPECT_FALSE(Press(table, "H"));
  EXPECT_EQ(table.scores().playerABid, before);
}

}  // namespace
