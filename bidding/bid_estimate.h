#pragma once

#include <string>
#include <vector>

#include "engine/random.h"

// How a computer seat turns its thirteen cards into a bid, and how the relaxed difficulty's
// bid hint for the user is found. Pure rules on a hand's card names: `BiddingManager`
// gathers the seat's hand, calls them, and stores the bid in `ScoreManager`.
namespace bidding {

// A weak hand bids Nil when a draw from [0, kNilDrawRange) is at most kNilHighestDraw:
// 55 chances in 100.
inline constexpr int kNilDrawRange = 100;
inline constexpr int kNilHighestDraw = 54;
// From this estimate on a bid is reduced, so a strong hand does not overreach.
inline constexpr int kReducedFromEstimate = 5;
// The user and the partner reduce a strong estimate by a draw from [1, 3), one or two.
inline constexpr int kPartnerReductionMin = 1;
inline constexpr int kPartnerReductionMaxExclusive = 3;

// The raw estimate of a hand: one for every spade and for every king and ace of a side
// suit, less 1 with more than three spades and less 2 otherwise. May be 0 or negative.
// Names that are not cards count for nothing and are logged.
int CalculationOfBotDeck(const std::vector<std::string>& chosenList);
// The same estimate from the counts of spades and of side-suit kings and aces.
int EstimateFromCounts(int spades, int sideHonours);

// The bid of seat `chosenPlayer` (0 to 3) for `hand`. A weak hand (estimate 0 or less)
// bids 1 when it holds an ace or the king of spades, else draws for Nil; an estimate of
// 1 to 4 is bid as it is; from 5 on seats B and D bid one less, seats A and C one or two
// less by a draw. Draws only in those two cases, one draw each. Any other seat number is
// logged and gives 1 without a draw; the caller stores nothing for it.
int BiddingPredictionAlgorithm(int chosenPlayer, const std::vector<std::string>& hand,
                               Random& random);

}  // namespace bidding
