#include "bidding/bid_estimate.h"

#include <string_view>

#include "engine/log.h"
#include "match/card.h"

namespace bidding {

namespace {

constexpr int kKing = 12;
constexpr int kAce = 13;
constexpr std::string_view kKingOfSpades = "S12";
// More spades than this make a hand strong enough to lose only one from its count.
constexpr int kManySpades = 3;
constexpr int kStrongHandAllowance = 1;
constexpr int kWeakHandAllowance = 2;

// A weak hand with an ace or the king of spades can still count on one trick.
bool HoldsSureTrick(const std::vector<std::string>& hand) {
  for (const std::string& card : hand) {
    if (!cards::IsCard(card))
      continue;
    if (cards::Rank(card) == kAce || card == kKingOfSpades)
      return true;
  }
  return false;
}

}  // namespace

int CalculationOfBotDeck(const std::vector<std::string>& chosenList) {
  int spades = 0;
  int honours = 0;
  for (const std::string& card : chosenList) {
    if (!cards::IsCard(card)) {
      Log::Write("bid estimate: \"" + card + "\" is not a card and counts for nothing");
      continue;
    }
    if (cards::IsSpade(card)) {
      ++spades;
    } else {
      const int rank = cards::Rank(card);
      if (rank == kKing || rank == kAce)
        ++honours;
    }
  }
  return EstimateFromCounts(spades, honours);
}

int EstimateFromCounts(int spades, int sideHonours) {
  const int allowance = spades > kManySpades ? kStrongHandAllowance : kWeakHandAllowance;
  return spades + sideHonours - allowance;
}

int BiddingPredictionAlgorithm(int chosenPlayer, const std::vector<std::string>& hand,
                               Random& random) {
  if (!cards::IsSeat(chosenPlayer)) {
    Log::Write("bid estimate: seat " + std::to_string(chosenPlayer) + " does not exist; bidding 1");
    return 1;
  }
  const int estimate = CalculationOfBotDeck(hand);
  if (estimate <= 0) {
    if (HoldsSureTrick(hand))
      return 1;
    return random.Range(0, kNilDrawRange) <= kNilHighestDraw ? 0 : 1;
  }
  if (estimate < kReducedFromEstimate)
    return estimate;
  // The opponents of the user's partnership shade their bid by exactly one.
  if (cards::IsTeamB(chosenPlayer))
    return estimate - 1;
  return estimate - random.Range(kPartnerReductionMin, kPartnerReductionMaxExclusive);
}

}  // namespace bidding
