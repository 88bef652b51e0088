#include "match/side_bags.h"

#include <algorithm>

#include "match/house_rules.h"

namespace side_bags {

SideBags PlayersSide(const match::RoundScored& round, const scoring::MatchTotals& before,
                     bool solo) {
  SideBags side;
  if (round.bags.empty())
    return side;
  // A Nil adds nothing to the side's bid, as in the scoring.
  int bid = 0;
  int tricks = 0;
  // Seat A, and its partner opposite in a partnership match.
  for (std::size_t s = 0; s < (solo ? 1u : 3u); s += 2) {
    bid += std::max(0, round.bids[s]);
    tricks += round.tricks[s];
  }
  side.taken = scoring::RoundBags(bid, tricks);
  const int had = std::max(0, solo ? before.playerBags[0] : before.teamABags);
  // What is left of the count is had + taken less ten for each penalty.
  side.penalties = std::max(0, (had + side.taken - round.bags[0]) / house_rules::kBagsPerPenalty);
  return side;
}

}  // namespace side_bags
