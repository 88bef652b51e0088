#pragma once

#include <optional>
#include <string_view>

// The bid popup by keyboard. A key picks a bid button, which is then tapped as a click
// would tap it, so the buttons' own tap lock and partnership cap decide what happens.
namespace bid_keys {

// The bid button a key picks while `selection` is chosen and `highestOffered` is the
// highest bid the partnership cap leaves (13 when nothing is capped): a digit 1 to 9 its
// bid, "0" or "N" Nil; Left or Down the next lower bid, landing on the highest offered one
// when the selection lies above it (a hint may put it there); Right or Up the next higher,
// even a capped one, whose button then says why it is refused. None for any other key, and
// for a move past Nil or 13.
std::optional<int> BidForKey(std::string_view key, int selection, int highestOffered);

// The highest bid offered: the tricks the partner's bid leaves in a partnership match,
// every bid in a solo one.
int HighestOffered(bool partnership, int partnerBid);

}  // namespace bid_keys
