#pragma once

#include "match/match_events.h"
#include "match/scoring.h"

// What a scored round did to the player's side under the bags rule, for the statistics:
// the bags it took (its overtricks) and how many penalties they cost. The round carries the
// count after it; the count before it comes from the totals before the round.
namespace side_bags {

struct SideBags {
  int taken = 0;
  int penalties = 0;
};

// The player's side: its partnership (seats A and C), or seat A in a solo match. Nothing
// for a round scored without bags (no counts in it).
SideBags PlayersSide(const match::RoundScored& round, const scoring::MatchTotals& before,
                     bool solo);

}  // namespace side_bags
