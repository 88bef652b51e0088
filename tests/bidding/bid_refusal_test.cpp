// The line near the hand for the bid popup: a capped bid says the partnership's cap, the
// hint says what it suggests.
#include <gtest/gtest.h>

#include <string>

#include "tests/bidding/bidding_table.h"

namespace {

using bidding_test::Config;
using bidding_test::Hand;
using bidding_test::Table;

// The line near the hand is shared: refusals and hints both appear here, so each test reads the
// same object.
constexpr const char* kHintPath = "Table/MoveHint/Txt";

std::string ButtonPath(int buttonNo) {
  return "BiddingPopup/Bid" + std::to_string(buttonNo);
}

TEST(BidRefusal, ACappedBidNamesTheTeamsCapAndChangesNothing) {
  // The cap is 13 less the partner's bid: a partner at 4 leaves 9, so 10 is refused and 9 is the
  // highest button that still works.
  struct Case {
    int partnerBid;
    int tapped;
    const char* line;  // "" when the button is not capped
  };
  const Case cases[] = {
      {4, 10, "Your team can bid 9 at most"},
      {4, 13, "Your team can bid 9 at most"},
      {13, 1, "Your team can bid 0 at most"},
      {4, 9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.partnerBid) + " / " + std::to_string(c.tapped));
    Table table(Config().Mode("team").Diff("competative"));
    table.scores().playerCBid = c.partnerBid;
    table.OpenUserPopup();
    // Read after opening, because opening the popup itself sets the user's bid.
    const int before = table.scores().playerABid;
    table.world().Tap(ButtonPath(c.tapped));
    // An accepted tap does change the bid, so this case leaves before the comparison with the old
    // value.
    if (*c.line == '\0') {
      EXPECT_FALSE(table.world().IsActive(kHintPath));
      continue;
    }
    EXPECT_TRUE(table.world().IsActive(kHintPath));
    EXPECT_EQ(table.world().TextOf(kHintPath), c.line);
    EXPECT_EQ(table.scores().playerABid, before);
  }
}

// The same partner bid of 4 would refuse 13 in team play.
TEST(BidRefusal, SoloPlayHasNoCapToName) {
  Table table(Config().Mode("solo").Diff("competative"));
  table.scores().playerCBid = 4;
  table.OpenUserPopup();
  table.world().Tap(ButtonPath(13));
  EXPECT_FALSE(table.world().IsActive(kHintPath));
}

TEST(BidRefusal, TheHintSaysWhatItSuggests) {
  Table table(Config().Draws({1}));
  table.SetUserHand(Hand(4, 0, 0));
  table.OpenUserPopup();
  ASSERT_TRUE(table.world().Tap("BiddingPopup/Hint"));
  // The bid, the tricks the coach's search expects of the hand, and the partner's bid.
  const std::string line = table.world().TextOf(kHintPath);
  EXPECT_EQ(line.rfind("Bid " + std::to_string(table.scores().playerABid) + ": about ", 0), 0u)
      << line;
  EXPECT_NE(line.find(" tricks expected; partner "), std::string::npos) << line;
  // A line with its reason stays long enough to be read.
  table.world().RunFor(1.6);
  EXPECT_TRUE(table.world().IsActive(kHintPath));
  table.world().RunFor(2.5);
  EXPECT_FALSE(table.world().IsActive(kHintPath));
}

}  // namespace
