// Which bid button a key picks in the bid popup.
#include "bidding/bid_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(BidKeys, AKeyPicksItsBidUnderTheCap) {
  struct Case {
    const char* key;
    int selection;
    int highestOffered;
    std::optional<int> bid;
  };
  const Case cases[] = {
      {"1", 4, 13, 1},
      {"9", 1, 13, 9},
      {"9", 1, 5, 9},  // a capped digit still taps its button, which says why it refuses
      {"0", 3, 13, 0},
      {"N", 3, 13, 0},
      {"N", 3, 0, 0},  // Nil is never capped
      {"Right", 4, 13, 5},
      {"Up", 4, 13, 5},
      {"Left", 4, 13, 3},
      {"Down", 4, 13, 3},
      {"Left", 1, 13, 0},             // down to Nil
      {"Left", 0, 13, std::nullopt},  // nothing below Nil
      {"Right", 13, 13, std::nullopt},
      {"Right", 12, 13, 13},
      {"Right", 9, 9, 10},  // one past the cap: refused with the cap's line
      {"Left", 12, 9, 9},   // a hint above the cap: back to the highest offered bid
      {"Down", 12, 0, 0},
      {"Left", 10, 9, 9},
      {"A", 4, 13, std::nullopt},
      {"Enter", 4, 13, std::nullopt},
      {"", 4, 13, std::nullopt},
      {"10", 4, 13, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.selection) + " capped at " +
                 std::to_string(c.highestOffered));
    EXPECT_EQ(bid_keys::BidForKey(c.key, c.selection, c.highestOffered), c.bid);
  }
}

TEST(BidKeys, OnlyAPartnershipCapsTheBid) {
  struct Case {
    bool partnership;
    int partnerBid;
    int highest;
  };
  const Case cases[] = {{true, 0, 13},  {true, 4, 9},  {true, 13, 0},
                        {false, 4, 13}, {true, 20, 0}, {true, -3, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.partnerBid));
    EXPECT_EQ(bid_keys::HighestOffered(c.partnership, c.partnerBid), c.highest);
  }
}

}  // namespace
