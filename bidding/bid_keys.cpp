/*
 * Turns a key name and the current selection into a bid number, without touching the popup or
 * keeping state. Digits and the Nil keys ignore the selection; the arrows step from it.
 */
#include "bidding/bid_keys.h"

#include <algorithm>

namespace bid_keys {
namespace {

constexpr int kNil = 0;
constexpr int kHighestBid = 13;

}  // namespace

std::optional<int> BidForKey(std::string_view key, int selection, int highestOffered) {
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '9')
    return key[0] - '0';
  if (key == "0" || key == "N")
    return kNil;
  if (key == "Left" || key == "Down") {
    if (selection <= kNil)
      return std::nullopt;
    // With 10 selected and 6 the highest offered, min(9, 6) lands on 6.
    return std::clamp(std::min(selection - 1, highestOffered), kNil, kHighestBid);
  }
  if (key == "Right" || key == "Up") {
    if (selection >= kHighestBid)
      return std::nullopt;
    return std::max(selection + 1, kNil);
  }
  return std::nullopt;
}

int HighestOffered(bool partnership, int partnerBid) {
  if (!partnership)
    return kHighestBid;
  return std::clamp(kHighestBid - partnerBid, kNil, kHighestBid);
}

}  // namespace bid_keys
